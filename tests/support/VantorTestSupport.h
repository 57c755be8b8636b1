#pragma once
// Fixture for the publisher SDK's tests: a fresh data folder, a world, the SDK's statics back to a
// fresh run, and frames that wait for the worker threads to go idle after each (so what a frame
// handed to a worker has run before the next frame starts).
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/World.h"
#include "engine/storage/ScopedDataFolder.h"
#include "platform/AdvertisingIdClient.h"
#include "platform/AttributionSdk.h"
#include "platform/MainThreadDispatcher.h"
#include "services/vantor/AnalyticConfig.h"
#include "services/vantor/BaseVantorLog.h"
#include "services/vantor/LogSendService.h"
#include "services/vantor/PlayTimeCheckService.h"
#include "services/vantor/VAction.h"
#include "services/vantor/VantorAdvertisingId.h"
#include "services/vantor/VantorAppsFlyerAndAdjust.h"
#include "services/vantor/VDataPool.h"
#include "services/vantor/VGameObj.h"
#include "services/vantor/VThreadPool.h"
#include "services/vantor/VThreadService.h"
#include "services/vantor/VTime.h"
#include "services/vantor/VDeviceInfoRepo.h"
#include "services/vantor/VPlayerInfoRepo.h"
#include "services/vantor/VantorConfig.h"
#include "services/vantor/VantorMain.h"
#include "services/vantor/VantorSettings.h"

class VantorTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        ResetSdk();
        world_ = std::make_unique<engine::World>();
        Vantor::VDataPool::Instance().Reload();
        Vantor::VConfigRepo::Reset();
    }
    void TearDown() override {
        Vantor::VThreadPool::Instance().WaitIdle();
        world_.reset();
        ResetSdk();
    }

    // The host with the scheduler and the main-thread queue attached, as the start-up hooks leave it.
    Vantor::VGameObj* StartHost() {
        Vantor::VGameObj* host = Vantor::VGameObj::Instance();
        Vantor::VThreadService::Init();
        Vantor::VAction::InitVAction();
        return host;
    }
    // One frame, then the workers finish what it started.
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            world_->Tick(kFrame);
            Vantor::VThreadPool::Instance().WaitIdle();
        }
    }
    engine::World& world() { return *world_; }
    // For a test that runs the whole app, which makes its own world.
    void DropWorld() { world_.reset(); }
    // A later run: the pool written and read back, the run's memories gone (same data folder).
    void NextRun() {
        Vantor::VThreadPool::Instance().WaitIdle();
        Vantor::LogSendService::Reset();
        Vantor::VDataPool::Instance().SaveToFile();
        Vantor::VPlayerInfoRepo::Reset();
        Vantor::VConfigRepo::Reset();
        Vantor::VantorAdvertisingId::Reset();
        Vantor::VActionLog::Reset();
        Vantor::AnalyticConfigs::Reset();
        Vantor::VDataPool::Instance().Reload();
    }

    static void ResetSdk() {
        Vantor::VThreadPool::Instance().WaitIdle();
        Vantor::LogSendService::Reset();
        Vantor::PlayTimeCheckService::Reset();
        Vantor::VActionLog::Reset();
        Vantor::AnalyticConfigs::Reset();
        Vantor::VantorAdvertisingId::Reset();
        Vantor::VantorAppsFlyerAndAdjust::Reset();
        platform::AttributionSdk::Instance().Reset();
        platform::AdvertisingIdClient::Instance().Reset();
        platform::MainThreadDispatcher::Clear();
        Vantor::VAction::Reset();
        Vantor::VThreadService::Reset();
        Vantor::VGameObj::Reset();
        Vantor::VantorMain::Reset();
        Vantor::VTime::SetFakeNowMillis(std::nullopt);
        Vantor::VDeviceInfoRepo::Reset();
        Vantor::VPlayerInfoRepo::Reset();
        Vantor::VantorConfig::Reset();
        Vantor::VantorSettings::Reset();
    }

private:
    engine::ScopedDataFolder folder_;
    std::unique_ptr<engine::World> world_;
};
