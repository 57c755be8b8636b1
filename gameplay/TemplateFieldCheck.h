#pragma once
// A component whose template must fill some of its fields lists what is wrong with them; the gameplay
// template check turns each into a load error naming the file, the object and the field.
#include <string>
#include <vector>

#include "engine/scene/Object.h"

struct FieldProblem {
    std::string field;
    std::string message;
};

class TemplateFieldCheck {
public:
    virtual ~TemplateFieldCheck() = default;
    virtual void FieldProblems(std::vector<FieldProblem>& out) const = 0;

protected:
    template <class T>
    static void Require(std::vector<FieldProblem>& out, const char* field, const engine::Ref<T>& ref) {
        if (!ref) out.push_back({field, "required reference is empty"});
    }
};
