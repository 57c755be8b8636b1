#pragma once
// One instance of T for the run, made with T's parameterless constructor at the first read. Safe on
// concurrent first use: every caller gets the same instance.
namespace Vantor {

template <class T>
class VSingleton {
public:
    static T& Instance() {
        static T* const instance = new T();  // never destroyed: worker threads may still use it at exit
        return *instance;
    }

protected:
    VSingleton() = default;
};

}  // namespace Vantor
