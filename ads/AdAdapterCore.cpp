/*
 * Runs one adapter's load waterfall as a chain of posted steps. LoadAd opens a pass and RunStep
 * asks for one id; the answer, a timeout or an exception goes through EndLoadStep, which posts
 * StepDone, and that either tries the next id or lets PassDone close the pass. PassDone adopts the
 * ad, starts the RetryLoadAd routine or reports failure. The waiting token ties answers to their
 * step, and isLoading stays true across retry waits. Init has to fill the id list before a load.
 */
#include "ads/AdAdapterCore.h"

#include <exception>
#include <utility>

#include "ads/AdvertisementRemoteConfigHandler.h"
#include "core/DateTimeUtility.h"
#include "core/Logger.h"
#include "engine/log/Log.h"
#include "platform/MainThreadDispatcher.h"
#include "services/QDTracker.h"

namespace {

// Cuts whitespace at both ends and keeps it inside: for " ab " first is 1 and last is 2, so
// substr(1, 2) gives "ab". Text of whitespace only gives an empty string.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n\f\v");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n\f\v");
    return text.substr(first, last - first + 1);
}

}  // namespace

AdAdapterCore::AdAdapterCore() : loadTime(DateTimeUtility::GetUtcNow()), life_(std::make_shared<int>(0)) {}

AdAdapterCore::~AdAdapterCore() {
    // The retry routine uses this adapter without checking life_, so it has to be stopped before
    // the adapter goes away.
    if (adTimer)
        if (engine::Behaviour* manager = adManager.get()) manager->StopRoutine(*adTimer);
}

void AdAdapterCore::Log(std::string_view text) const { Logger::Error(std::string(ClassName()) + std::string(text)); }

void AdAdapterCore::Breadcrumb(std::string_view text) const {
    QDTracker::CrashReportLog(std::string(ClassName()) + std::string(text));
}

void AdAdapterCore::Later(std::function<void()> call, double delaySeconds) const {
    // The posted call holds only a weak reference to life_, so a pending call neither keeps the
    // adapter alive nor runs after it is gone.
    platform::MainThreadDispatcher::Post(
        [life = std::weak_ptr<int>(life_), call = std::move(call)] {
            if (life.lock()) call();
        },
        delaySeconds);
}

namespace {
// Parameters are taken by value because the coroutine frame must own them: the caller has returned
// long before the wait ends.
engine::Routine WaitThen(double seconds, std::weak_ptr<int> life, std::function<void()> call) {
    co_await engine::Seconds(seconds);
    if (life.lock()) call();
}
}  // namespace

void AdAdapterCore::AfterOnManager(double seconds, std::function<void()> call) {
    if (engine::Behaviour* manager = adManager.get())
        manager->StartRoutine(WaitThen(seconds, life_, std::move(call)));
    else
        Later(std::move(call), seconds);
}

void AdAdapterCore::Init(engine::Behaviour* manager, const AdNetworkItem& item,
                         std::optional<AdExtraParameters> extra) {
    adManager = manager;
    adConfig = item;
    if (extra) extraParameters = std::move(*extra);
    // A new item starts with a full set of passes; the count is not reset between the passes of a
    // load.
    retryCount = 0;
    adProviders.clear();
    for (const std::string& id : adConfig.adUnitIds)
        if (!id.empty()) adProviders.push_back(id);
    // The flag is set after InitInternal returns, so if that throws, the next Init tries it again.
    if (!initialized) {
        InitInternal();
        initialized = true;
    }
}

std::shared_ptr<const AdLoadTask> AdAdapterCore::LoadAd() {
    Log(" Load ad ==> call load ad");
    if (isLoading) {
        Log(" Load ad ==> ad loading!!! => do no thing!");
        // Between two passes task_ is empty, because PassDone moved it out; the caller then gets a
        // finished task without an ad.
        return task_ ? task_ : std::make_shared<AdLoadTask>(AdLoadTask{true, false});
    }
    if (adTimer) {
        if (engine::Behaviour* manager = adManager.get()) manager->StopRoutine(*adTimer);
        adTimer.reset();
    }
    if (Available()) {
        Log(" Load ad ==> ad available!!! => do no thing!");
        return std::make_shared<AdLoadTask>(AdLoadTask{true, true});
    }
    Log(" Load ad ==> start load ad");
    isLoading = true;
    task_ = std::make_shared<AdLoadTask>();
    // The local copy is needed because with no ids RunStep(0) calls PassDone at once, which
    // empties task_; the caller still gets the finished task.
    std::shared_ptr<AdLoadTask> task = task_;
    RunStep(0);
    return task;
}

void AdAdapterCore::RunStep(size_t index) {
    if (index >= adProviders.size()) {
        PassDone(false);
        return;
    }
    const std::string& id = adProviders[index];
    Log(" load ad id " + id);
    Breadcrumb(" load ad id " + id);
    // Tokens start at 1, which leaves 0 free to mean "whichever step waits". The waiting state is
    // set before LoadAdInternal, since the adapter reads CurrentLoadToken there.
    const LoadToken token = ++lastToken_;
    waiting_ = token;
    waitingIndex_ = index;
    try {
        LoadAdInternal(Trim(id));
    } catch (const std::exception& e) {
        engine::log::Error(std::string("Error requesting ad: ") + e.what());
        // A request that throws counts as a step without an ad, so the waterfall moves on to the
        // next id.
        EndLoadStep(token, false);
        return;
    }
    // A network that never answers must not keep the adapter loading for ever.
    Later(
        [this, token] {
            // An answered step has cleared waiting_ or a newer one has replaced it; in both cases
            // this timer has nothing left to end.
            if (waiting_ != token) return;
            Log(" load ad id timed out after 30 s");
            EndLoadStep(token, false);
        },
        kLoadStepTimeoutSeconds);
}

bool AdAdapterCore::EndLoadStep(LoadToken token, bool hasAd) {
    // With step 8 waiting, token 7 is refused, while 8 or 0 ends the step. Clearing waiting_ below
    // makes a second answer to the same step return false.
    if (!waiting_ || (token != 0 && token != *waiting_)) return false;
    const LoadToken ended = *waiting_;
    waiting_.reset();
    const size_t index = waitingIndex_;
    // The waterfall goes on later, never inside the network's callback.
    Later([this, ended, index, hasAd] { StepDone(ended, index, hasAd); });
    return true;
}

void AdAdapterCore::StepDone(LoadToken token, size_t index, bool hasAd) {
    if (token != lastToken_ || waiting_) return;  // a newer step took over
    if (hasAd) {
        PassDone(true);
        return;
    }
    DropAnswer();
    RunStep(index + 1);
}

void AdAdapterCore::PassDone(bool loaded) {
    // Moving the task out separates this pass from the next one, which gets its own task.
    std::shared_ptr<AdLoadTask> task = std::move(task_);
    if (task) {
        task->done = true;
        task->loaded = loaded;
    }
    if (loaded) {
        Log(" Load ad ==> ad loaded");
        // The busy flag, the adopted ad and loadTime are all settled before onAdLoaded, so a
        // handler that queries the adapter or calls LoadAd sees the finished state.
        isLoading = false;
        AdoptAnswer();
        loadTime = DateTimeUtility::GetUtcNow();
        if (onAdLoaded) {
            try {
                onAdLoaded(this);
            } catch (const std::exception& e) {
                Log(std::string(" ") + e.what());
            }
        }
        return;
    }
    ++retryCount;
    engine::Behaviour* manager = adManager.get();
    // With retryMax 3 after Init, the first and second empty pass (counts 1 and 2) start a retry
    // and the third reports failure. Without a manager nothing can run the wait, so the first
    // empty pass is final.
    if (retryCount < AdvertisementRemoteConfigHandler::retryMax && manager) {
        adTimer = manager->StartRoutine(RetryLoadAd());
        return;
    }
    isLoading = false;
    Log(" reach max retry count!!! => stop request");
    Log(" Load ad ==> ad failed to load");
    if (onAdFailToLoad) onAdFailToLoad();
}

engine::Routine AdAdapterCore::RetryLoadAd() {
    const int delay = AdvertisementRemoteConfigHandler::retryDelay;
    Logger::ErrorFormat(std::string(ClassName()) + " No ad available!!! => retry request after {0}s", delay);
    co_await engine::RealSeconds(delay);
    Log(" => retry request");
    // Both resets must come before LoadAd: a kept handle would make it stop this very routine, and
    // a set busy flag would make it return without loading.
    adTimer.reset();
    isLoading = false;
    LoadAd();
}

void AdAdapterCore::Show() {
    Log(" ===> AD SHOW id=" + adUnitId);
    Breadcrumb(" show ad id " + adUnitId);
    isShowingAd = true;
    try {
        ShowInternal();
    } catch (const std::exception& e) {
        // A show that failed is over: the adapter is not showing, and the manager hears close and fail.
        engine::log::Error(std::string(ClassName()) + " show failed: " + e.what());
        isShowingAd = false;
        // The flag drops at once, but the callbacks are posted so that they do not run inside
        // Show.
        Later([this] {
            if (onAdClose) onAdClose();
            if (onAdFailToDisplay) onAdFailToDisplay();
        });
    }
}

void AdAdapterCore::Hide() {
    Log(" hide ad");
    if (!isShowingAd) return;
    isShowingAd = false;
    // The hook runs only with an id and a present ad, so an adapter need not repeat those checks.
    // Clearing the flag first makes a second call in a row return early.
    if (!adUnitId.empty() && HasAd()) HideInternal();
}

void AdAdapterCore::Destroy() {
    Log(" destroy ad");
    if (!isShowingAd) return;
    isShowingAd = false;
    if (!adUnitId.empty() && HasAd()) DestroyInternal();
}
