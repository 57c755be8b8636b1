/*
 * Runs the steps one by one in a coroutine and keeps the progress in one atomic state. Init starts
 * that coroutine through SeqWrap, whose handler turns an exception from a step into Failed and
 * logs it. The state is Succeed before OnInitComplete is raised, so a subscriber that asks
 * InitState already sees a finished init.
 */
#include "services/vantor/VantorMain.h"

#include <atomic>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "services/vantor/IVInit.h"
#include "services/vantor/Sequence.h"
#include "services/vantor/VGameObj.h"
#include "services/vantor/VGenerics.h"
#include "services/vantor/VSdkException.h"

namespace Vantor {

namespace {
std::atomic<ExecState> g_initState{ExecState::NotStarted};

engine::Routine InitRoutine() {
    g_initState.store(ExecState::Processing, std::memory_order_release);
    const std::vector<std::shared_ptr<IVInit>> steps = VGenerics::GetInstances<IVInit>();
    for (const auto& step : steps) co_await RunToEnd(step->Init());
    // The release store pairs with the acquire in InitState: a thread that reads Succeed also sees
    // what was written before it.
    g_initState.store(ExecState::Succeed, std::memory_order_release);
    TH_LOG_INFO("Vantor: init complete (", steps.size(), " steps)");
    VantorMain::OnInitComplete.Raise();
}
}  // namespace

ExecState VantorMain::InitState() { return g_initState.load(std::memory_order_acquire); }

void VantorMain::Init() {
    if (!ExecStates::CanStart(InitState())) return;
    VGameObj::Instance()->StartRoutine(SeqWrap(InitRoutine(), [](std::exception_ptr error) {
        g_initState.store(ExecState::Failed, std::memory_order_release);
        TH_LOG_ERROR("Vantor: init failed: ", ExceptionMessage(error));
    }));
}

void VantorMain::Reset() {
    g_initState.store(ExecState::NotStarted, std::memory_order_release);
    OnInitComplete.Clear();
}

}  // namespace Vantor
