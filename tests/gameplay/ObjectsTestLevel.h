#pragma once
// A step-list test level for the level objects: besides the base's kinds it plays unscrew and screw
// steps (every screw turned by the screwdriver's tip), unplug and plug steps (the plug let go far from
// or on its socket), cut steps (every fabric piece cut), vacuum steps (every "TrashVacuum" piece
// picked up), and brings its arrange items in batches: the next batch pops in when the shown one is
// placed. Its steps end on the release after their goal, as the game's levels do.
#include <algorithm>

#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "gameplay/BaseLvType1.h"
#include "gameplay/LevelCounters.h"
#include "gameplay/ScrewLv13.h"
#include "gameplay/WirePlug.h"

class ObjectsTestLevel : public BaseLvType1, public ScrewCountLevel, public FabricCutLevel, public VacuumLevel {
    TH_COMPONENT(ObjectsTestLevel)
public:
    static constexpr float kUnplugDistance = 1.5f;  // let go at least this far from the socket: unplugged
    static constexpr float kPlugDistance = 0.3f;    // let go at most this far: plugged

    std::vector<engine::Ref<ScrewLv13>> screws;
    engine::Ref<WirePlug> wirePlug;
    int numOfFabric = 0;  // pieces a cut step cuts
    int numOfVacuum = 0;  // pieces a vacuum step picks up
    int batchSize = 0;    // arrange items shown at once; 0: all

    int numOfScrewed = 0, numOfScrew = 0, sumOfActiveFabric = 0, numOfActiveVacuum = 0;
    int& NumOfScrewed() override { return numOfScrewed; }
    int& NumOfScrew() override { return numOfScrew; }
    int& SumOfActiveFabric() override { return sumOfActiveFabric; }
    int& NumOfActiveVacuum() override { return numOfActiveVacuum; }

    void Init() override {
        BaseLvType1::Init();
        for (const auto& s : screws)
            if (s) s->Init(this);
        if (wirePlug) wirePlug->Init(this);
        auto counted = [this](void (ObjectsTestLevel::*build)(MainStep::Action&, MainStep::Action&, MainStep::Action&)) {
            return [this, build] {
                _mainStep.ChangeStep([this, build](MainStep::Action& a, MainStep::Action& b, MainStep::Action& c) {
                    (this->*build)(a, b, c);
                });
            };
        };
        for (StepType kind : {StepType::UnScrew, StepType::Screw}) stepActions[kind] = counted(&ObjectsTestLevel::ScrewStep);
        for (StepType kind : {StepType::UnPlug, StepType::Plug}) stepActions[kind] = counted(&ObjectsTestLevel::PlugStep);
        stepActions[StepType::CutFabric] = counted(&ObjectsTestLevel::CutStep);
        stepActions[StepType::VacuumCleaner] = counted(&ObjectsTestLevel::VacuumStep);
        StartStep();
    }

    void ArrangeStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) override {
        BaseLvType1::ArrangeStep(onEnter, onExecute, onExit);
        onEnter += [this] {
            shown_ = 0;
            for (const auto& item : listItem)
                if (item) item->sceneObject()->SetActive(false);
            ShowBatch();
        };
        onExecute += [this] {
            const auto placed = std::count_if(listItem.begin(), listItem.begin() + shown_,
                                              [](const engine::Ref<ItemArrange>& i) { return !i || i->isCorrect; });
            if (placed == shown_) ShowBatch();
        };
    }

    void Fields(engine::FieldVisitor& v) override {
        BaseLvType1::Fields(v);
        v.Field("screws", screws);
        v.Field("wirePlug", wirePlug);
        v.Field("numOfFabric", numOfFabric);
        v.Field("numOfVacuum", numOfVacuum);
        v.Field("batchSize", batchSize);
    }

private:
    // The step ends on the first release once `done` holds.
    void EndOnReleaseWhen(MainStep::Action& onExecute, std::function<bool()> done, std::function<float()> progress) {
        onExecute = [this, done, progress] {
            percentStep = progress();
            if (!done() || !engine::Input::Get().pointerUp() || ending_) return;
            ending_ = true;
            OnStepEnd();
            NextStepOrWin();
        };
    }
    void ScrewStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
        onEnter = [this] {
            ending_ = false;
            numOfScrewed = numOfScrew = static_cast<int>(screws.size());
            for (const auto& s : screws)
                if (s) s->canUse = true;
        };
        const float all = std::max<float>(1, static_cast<float>(screws.size()));
        EndOnReleaseWhen(onExecute, [this] { return numOfScrew <= 0; }, [this, all] { return 1 - numOfScrew / all; });
        onExit.Clear();
    }
    void PlugStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
        const bool unplug = CurrentStep() && CurrentStep()->stepType == StepType::UnPlug;
        onEnter = [this] {
            ending_ = false;
            if (wirePlug) wirePlug->canUse = true;
        };
        onExecute = [this, unplug] {
            WirePlug* plug = wirePlug.get();
            if (!plug || ending_ || !engine::Input::Get().pointerUp() || curBaseOb.get() != plug) return;
            curBaseOb.Reset();
            if (unplug ? plug->distance >= kUnplugDistance : plug->distance <= kPlugDistance) {
                unplug ? plug->SetUnPlug() : plug->SetPLug();
                ending_ = true;
                percentStep = 1;
                OnStepEnd();
                NextStepOrWin();
            }
        };
        onExit.Clear();
    }
    void CutStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
        onEnter = [this] {
            ending_ = false;
            sumOfActiveFabric = numOfFabric;
        };
        const float all = std::max<float>(1, static_cast<float>(numOfFabric));
        EndOnReleaseWhen(onExecute, [this] { return sumOfActiveFabric <= 0; }, [this, all] { return 1 - sumOfActiveFabric / all; });
        onExit.Clear();
    }
    void VacuumStep(MainStep::Action& onEnter, MainStep::Action& onExecute, MainStep::Action& onExit) {
        onEnter = [this] {
            ending_ = false;
            numOfActiveVacuum = numOfVacuum;
        };
        const float all = std::max<float>(1, static_cast<float>(numOfVacuum));
        EndOnReleaseWhen(onExecute, [this] { return numOfActiveVacuum <= 0; }, [this, all] { return 1 - numOfActiveVacuum / all; });
        onExit.Clear();
    }
    // Pops in the next batch of arrange items, one after another.
    void ShowBatch() {
        const int size = batchSize > 0 ? batchSize : static_cast<int>(listItem.size());
        const int end = std::min(static_cast<int>(listItem.size()), shown_ + size);
        for (int i = shown_; i < end; ++i) {
            engine::SceneObject* item = listItem[static_cast<size_t>(i)]->sceneObject();
            item->SetActive(true);
            item->SetLocalScale({0, 0, 1});
            engine::Tween::Scale(item, engine::Vec3{1, 1, 1}, 0.3f).SetDelay(0.15f * static_cast<float>(i - shown_));
        }
        shown_ = end;
    }

    bool ending_ = false;
    int shown_ = 0;
};
