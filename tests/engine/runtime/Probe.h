/*
 * Records hooks as text in a journal the test owns, so that a test can check which ones ran and in
 * what order. A hook notes its name first; create, start, update and late update then call the
 * test's own function if one is set, so lines that function adds come after the hook's own. The
 * journal pointer is borrowed and still written to from OnDestroy, so the journal must outlive the
 * probe.
 */
#pragma once
// A behaviour that writes every hook it receives to a shared journal ("name:Hook").
#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/runtime/World.h"

namespace test {

using Journal = std::vector<std::string>;

class Probe : public engine::Behaviour {
public:
    Probe(Journal* journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    void OnCreate() override { Note("OnCreate"); Run(onCreate); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnStart() override { Note("OnStart"); Run(onStart); }
    void OnUpdate() override { Note("OnUpdate"); Run(onUpdate); }
    void OnLateUpdate() override { Note("OnLateUpdate"); Run(onLateUpdate); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnPointerDown(const engine::PointerEvent&) override { Note("OnPointerDown"); }
    void OnPointerDrag(const engine::PointerEvent&) override { Note("OnPointerDrag"); }
    void OnPointerUp(const engine::PointerEvent&) override { Note("OnPointerUp"); }

    void Note(const std::string& what) { journal_->push_back(label_ + ":" + what); }

    std::function<void(Probe&)> onCreate, onStart, onUpdate, onLateUpdate;

private:
    // Calling an empty std::function throws, so a callback the test left unset is skipped.
    void Run(const std::function<void(Probe&)>& f) {
        if (f) f(*this);
    }
    Journal* journal_;
    std::string label_;
};

// Entries of `journal` that start with `prefix`, in order.
inline Journal Only(const Journal& journal, const std::string& prefix) {
    Journal out;
    // rfind from position 0 can match at the start alone, so the prefix "b" does not pick up "ab".
    for (auto& line : journal)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

constexpr double kStep = 1.0 / 60.0;

}  // namespace test
