#pragma once
// Every sound of the game: background music on one source, effects on the other (one-shots mixed
// over at most one looping clip), played by AudioClipId from the sound table, under the mute
// switches of the settings; vibration goes through the haptics plug-in.
#include <map>
#include <memory>
#include <string_view>

#include "core/AudioClipId.h"
#include "core/AudioClipTable.h"
#include "core/SceneSingleton.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TweenHandle.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class AudioManager : public popup::SceneSingleton<AudioManager> {
    TH_COMPONENT(AudioManager)

    // Set before the component is created, or left empty: the shared table and two new sources
    // ("effects", and "music" which loops) are taken then.
    std::shared_ptr<AudioClipTable> audioClipTable;
    std::shared_ptr<engine::AudioSource> effectsSource;
    std::shared_ptr<engine::AudioSource> musicSource;

    // One-shot on the effects source at volume 1 (volumeScale is not applied), logged.
    void PlaySFX(AudioClipId id, float volumeScale = 1.0f);
    static void Play_SFX(AudioClipId id);
    void PlaySFX(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale = 1.0f);
    void PlaySFX(engine::AudioSource& source);
    void PlaySFX(engine::AudioSource& source, const std::shared_ptr<engine::AudioClip>& clip);
    // As PlaySFX without the log line, and nothing while the effects source plays its own clip.
    void PlaySFXOneShot(AudioClipId id, float volumeScale = 1.0f);
    // As PlaySFX on the music source, so the music switch mutes it.
    void PlaySFXMusicSource(AudioClipId id, float volumeScale = 1.0f);
    void PlaySFXMusicSource(const std::shared_ptr<engine::AudioClip>& clip, float volumeScale = 1.0f);
    // Only with forceReplay: the clip becomes the effects source's own and plays (loop unchanged).
    void PlaySFXLoop(AudioClipId id, bool forceReplay = false);
    // The clip loops on the effects source at volume 1 until StopMultiShot / StopEffect.
    static void PlayMultiShot(AudioClipId id);
    void PlaySfxMulti(AudioClipId id);
    void StopMultiShot();
    void PauMultiShot();
    void UnPauseMultiShot();
    // Stops the effects source: its own clip and the one-shots over it.
    void StopEffect();
    void StopMusic();
    // Starts the clip from its beginning unless music already plays and forceReplay is false.
    void PlayMusic(AudioClipId id, bool forceReplay = false);
    void PlayMusic(const std::shared_ptr<engine::AudioClip>& clip, bool forceReplay = false);
    void SetMusicEnable(bool enabled);
    void SetEffectEnable(bool enabled);
    // Music volume to 0 over duration, then stopped when `stop`.
    engine::TweenHandle CrossOut(float duration, bool stop);
    // Plays the music source and brings its volume to 1 over duration.
    engine::TweenHandle CrossIn(float duration);
    // The same through AudioHelper::FadeIn, a routine of this component.
    void CrossInTimed(float duration);
    // Vibrates when a record is loaded and its vibrate switch is on; plug-in failures are logged.
    void CallVibrate(int milliseconds);

    // The clip an id plays, or nullptr.
    std::shared_ptr<engine::AudioClip> ClipOf(AudioClipId id) const;

protected:
    void OnCreate() override;

private:
    // The id's clip; a missing one logs the warning and gives nullptr.
    std::shared_ptr<engine::AudioClip> FindClip(AudioClipId id) const;

    std::map<AudioClipId, std::shared_ptr<engine::AudioClip>> audioClipDict;
};
