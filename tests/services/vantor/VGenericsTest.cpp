/*
 * Checks a registry that makes objects of a base type from named factories, and a singleton made
 * on first use. The probe factories are registered while the program's statics are set up, so they
 * are in place before a test asks for them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "services/vantor/VGenerics.h"
#include "services/vantor/VSdkException.h"
#include "services/vantor/VSingleton.h"

namespace {

using namespace Vantor;

struct Probe {
    virtual ~Probe() = default;
    virtual int Value() const = 0;
};
// N tells the instances apart in the result: "First" yields 1 and "Second" yields 2.
template <int N>
struct ProbeOf : Probe {
    int Value() const override { return N; }
};
// Registered out of order; one cannot be made, one throws.
const bool g_probes = VGenerics::Register<Probe>("Second", 2, [] { return std::make_shared<ProbeOf<2>>(); }) &&
                      VGenerics::Register<Probe>("Broken", 1, [] { return std::shared_ptr<Probe>(); }) &&
                      VGenerics::Register<Probe>("Throwing", 3, []() -> std::shared_ptr<Probe> { throw VSdkException("no"); }) &&
                      VGenerics::Register<Probe>("First", 0, [] { return std::make_shared<ProbeOf<1>>(); });

TEST(VGenericsTest, InstancesComeInOrderAndTypesThatCannotBeMadeAreLeftOut) {
    std::vector<int> values;
    // By order number the entries are First, Broken, Second, Throwing. A null result and an
    // exception are both skipped, which leaves 1, 2.
    for (const auto& probe : VGenerics::GetInstances<Probe>()) values.push_back(probe->Value());
    EXPECT_EQ(values, (std::vector<int>{1, 2}));
    try {
        // Asked for by name, a factory that returns null leads to an exception, not to a null
        // pointer.
        VGenerics::GetInstance<Probe>("Broken");
        FAIL() << "no exception";
    } catch (const VSdkException& e) {
        EXPECT_STREQ(e.what(), "Failed to created instance of type: Broken");
    }
}

struct Counted {
    Counted() { ++made; }
    static inline std::atomic<int> made{0};
};

TEST(VSingletonTest, ConcurrentFirstUseMakesOneInstance) {
    std::vector<std::thread> threads;
    // Sized before the threads start, so each one writes its own element and no lock is needed.
    std::vector<Counted*> seen(8);
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = &VSingleton<Counted>::Instance(); });
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(Counted::made, 1);
    for (Counted* instance : seen) EXPECT_EQ(instance, seen.front());
}

}  // namespace
