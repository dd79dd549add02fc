// Sound instances on mixer voices: starting, the per-frame poll with its
// loop rule, stopping, recycling, and the instance settings.

#include <algorithm>
#include <cmath>

#include "engine/core/EngineCommands.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/PlatformReport.h"
#include "engine/platform/SoundBank.h"
#include "engine/platform/SoundFile.h"
#include "engine/platform/SoundInstance.h"

namespace {

// A stopped record waits this many whole seconds for reuse.
constexpr int kRecycleSeconds = 10;

cAudioMixer& Mixer()
{
    return cAudioEngine::Get().Mixer();
}

} // namespace

// The voice is destroyed before the buffer fields are cleared because it plays that data in place.
// The instance id and list links are kept, since Recycle still needs them after this call. A
// record freed from the recycle list comes through again with voice already null, so DestroyVoice
// has to accept null.
void cSoundInstance::Reset()
{
    cAudioEngine::Get().Mixer().DestroyVoice(voice);
    voice = nullptr;
    bufferData = nullptr;
    bufferBytes = 0;
    endOfStream = false;
    soundId = 0;
    loop = 0;
    rate = 1.0f;
    balance = 0.0f;
    loopsDone = 0;
}

void cSoundBank::PlatformInit()
{
    cAudioEngine::Get().Start();
}

void cSoundBank::PushFront(cSoundInstance*& head, cSoundInstance* record)
{
    record->previous = nullptr;
    record->next = head;
    if (head)
        head->previous = record;
    head = record;
}

// The head passed in must belong to the list the record is on: when the record is first, that head
// is moved to its successor. The links are nulled so that the record can go onto the other list.
void cSoundBank::Unlink(cSoundInstance*& head, cSoundInstance* record)
{
    if (record->previous)
        record->previous->next = record->next;
    else
        head = record->next;
    if (record->next)
        record->next->previous = record->previous;
    record->previous = nullptr;
    record->next = nullptr;
}

// Master and instance volume are percentages that multiply into one gain: master 50 and instance
// 80 give 0.4. The voice holds only the product, so a change to either one has to come back
// through here.
void cSoundBank::ApplyVolume(cSoundInstance* record)
{
    Mixer().SetVolume(record->voice, float(masterVolume) / 100.0f * float(record->volume) / 100.0f);
}

// Returns the new instance id, or 0 when nothing was started. The last argument is unnamed and has
// no effect here. The voice reads the sound's data in place, so that vector must not be freed or
// resized while an instance plays.
std::uint32_t cSoundBank::PlatformPlayInstance(cSoundFile* sound, int volume, int loop, int)
{
    if (!sound || !cAudioEngine::Get().IsRunning())
        return 0;
    // The list is filled and taken from at the front, so the record recycled last is reused first.
    cSoundInstance* record = recycled;
    if (record)
        Unlink(recycled, record);
    else
        record = new cSoundInstance();

    record->instanceId = instances.GetFreeID(IdRegistryBase::kMaxId);
    record->soundId = sound->id;
    record->volume = std::clamp(volume, 0, 100);
    record->loop = loop < 0 ? 0 : loop;
    record->loopsDone = 0;
    record->rate = 1.0f;
    record->balance = 0.0f;
    record->bufferData = sound->data.data();
    record->bufferBytes = sound->DataSize();
    // Only a sound played once marks its buffer as the end of the stream; a looping one may have
    // more copies queued behind it.
    record->endOfStream = record->loop < 1;

    cAudioMixer& mixer = Mixer();
    record->voice = mixer.CreateVoice(sound->format, cAudioMixer::kMaxFrequencyRatio);
    // The record is on no list and not yet in the registry at this point, so deleting it is the
    // whole undo.
    if (!record->voice) {
        delete record;
        PlatformError("Failed to create instance");
        return 0;
    }
    bool submitted = mixer.SubmitBuffer(record->voice, record->bufferData, record->bufferBytes, record->endOfStream);
    // Any loop setting above 0 means at least two passes, so a second copy is queued at once. It
    // is ready when the first ends, and PlatformUpdate then tops the queue up.
    if (submitted && record->loop > 0)
        submitted = mixer.SubmitBuffer(record->voice, record->bufferData, record->bufferBytes, record->endOfStream);
    if (!submitted) {
        mixer.DestroyVoice(record->voice);
        delete record;
        PlatformError("Failed to submit source voice");
        return 0;
    }
    ApplyVolume(record);
    mixer.Start(record->voice);

    PushFront(playing, record);
    instances.AddItem(record, record->instanceId);
    ++sound->instanceCount;
    return record->instanceId;
}

// Moves a record from the playing list to the recycle list and retires its id, so lookups stop
// finding it. Reset clears soundId, so callers must adjust the sound's instanceCount before
// calling this.
void cSoundBank::Recycle(cSoundInstance* record)
{
    record->Reset();
    record->recycledAt = EngineCommands::GetElapsedWholeSeconds();
    Unlink(playing, record);
    instances.RemoveItem(record->instanceId);
    PushFront(recycled, record);
}

void cSoundBank::PlatformUpdate()
{
    cAudioMixer& mixer = Mixer();
    cSoundInstance* record = playing;
    while (record) {
        // Recycle relinks the record into the other list, so its successor is read first.
        cSoundInstance* next = record->next;
        const std::uint32_t queued = mixer.GetQueuedBuffers(record->voice);
        if (queued == 1) {
            // One copy left playing: a pass has ended, and another copy goes
            // in behind it while passes remain.
            if (record->loop == 1 || record->loopsDone + 1 < record->loop)
                ++record->loopsDone;
            // This test sees the loopsDone just raised. With loop 3, two copies are queued at the
            // start; the first drop to one raises loopsDone to 1 and submits the third copy, the
            // second raises it to 2 and submits nothing. Later polls during the last pass change
            // nothing.
            if (record->loop == 1 || record->loopsDone + 1 < record->loop)
                mixer.SubmitBuffer(record->voice, record->bufferData, record->bufferBytes, record->endOfStream);
        } else if (queued == 0) {
            // The table slot may be empty by now, in which case there is no count to lower.
            if (cSoundFile* sound = record->soundId < kMaxSounds ? table[record->soundId] : nullptr)
                --sound->instanceCount;
            Recycle(record);
        }
        record = next;
    }

    const int now = EngineCommands::GetElapsedWholeSeconds();
    record = recycled;
    while (record) {
        cSoundInstance* next = record->next;
        // The comparison is strict on whole seconds: a record recycled at second 100 is still kept
        // at 110 and freed at 111.
        if (now - record->recycledAt > kRecycleSeconds) {
            Unlink(recycled, record);
            record->Reset();
            delete record;
        }
        record = next;
    }
}

// An id of 0 stops every instance; otherwise only those of that sound. All instances of a matched
// sound go in this one walk, so its count is set to 0 rather than lowered one by one.
void cSoundBank::PlatformStopInstances(std::uint32_t id)
{
    cSoundInstance* record = playing;
    while (record) {
        cSoundInstance* next = record->next;
        if (id == 0 || record->soundId == id) {
            if (cSoundFile* sound = record->soundId < kMaxSounds ? table[record->soundId] : nullptr)
                sound->instanceCount = 0;
            Recycle(record);
        }
        record = next;
    }
}

void cSoundBank::PlatformApplyVolumes()
{
    for (cSoundInstance* record = playing; record; record = record->next)
        ApplyVolume(record);
}

// Frees a whole list without unlinking each record or touching the registry, so the ids must be
// cleared separately.
void cSoundBank::FreeRecords(cSoundInstance*& head)
{
    while (cSoundInstance* record = head) {
        head = record->next;
        record->Reset();
        delete record;
    }
}

void cSoundBank::PlatformCleanUp()
{
    // Stopping moves every playing record to the recycle list, which is then freed. The engine
    // stops last because Reset destroys voices through its mixer.
    PlatformStopInstances(0);
    instances.ClearAll();
    FreeRecords(playing);
    FreeRecords(recycled);
    cAudioEngine::Get().Stop();
}

cSoundInstance* cSoundBank::FindInstance(std::uint32_t instance)
{
    return instances.GetItem(instance);
}

void cSoundBank::PlatformSetInstanceVolume(std::uint32_t instance, int volume)
{
    cSoundInstance* record = FindInstance(instance);
    if (!record)
        return;
    record->volume = std::clamp(volume, 0, 100);
    ApplyVolume(record);
}

void cSoundBank::PlatformSetInstanceRate(std::uint32_t instance, float rate)
{
    cSoundInstance* record = FindInstance(instance);
    // NaN is refused first because std::clamp would let it through.
    if (!record || std::isnan(rate))
        return;
    const cAudioEngine& engine = cAudioEngine::Get();
    record->rate = std::clamp(rate, engine.MinRate(), engine.MaxRate());
    Mixer().SetFrequencyRatio(record->voice, record->rate);
}

void cSoundBank::PlatformSetInstanceBalance(std::uint32_t instance, float balance)
{
    cSoundInstance* record = FindInstance(instance);
    if (!record || std::isnan(balance))
        return;
    // A balance of 0.5 gives left 0.5 and right 1, so a stereo sound gets the matrix {0.5, 0, 0.5,
    // 1}: half of the left channel moves to the right. A balance of 0 gives {1, 0, 0, 1}, which
    // leaves both sides as they are.
    const float b = std::clamp(balance, -1.0f, 1.0f);
    record->balance = b;
    // Panning moves one side's content into the other rather than only
    // lowering it.
    const float left = b < 0.0f ? 1.0f : 1.0f - b;
    const float right = b > 0.0f ? 1.0f : 1.0f + b;
    const cSoundFile* sound = record->soundId < kMaxSounds ? table[record->soundId] : nullptr;
    if (sound && sound->format.channels == 2) {
        const float matrix[4] = {left, b < 0.0f ? -b : 0.0f, b > 0.0f ? b : 0.0f, right};
        Mixer().SetOutputMatrix(record->voice, matrix);
    } else {
        const float matrix[2] = {left, right};
        Mixer().SetOutputMatrix(record->voice, matrix);
    }
}

int cSoundBank::PlatformGetInstanceVolume(std::uint32_t instance)
{
    const cSoundInstance* record = FindInstance(instance);
    return record ? record->volume : 0;
}

float cSoundBank::PlatformGetInstanceRate(std::uint32_t instance)
{
    const cSoundInstance* record = FindInstance(instance);
    return record ? record->rate : 0.0f;
}

// The registry holds an instance from its start until Recycle, so being found means playing. A
// sound that has just run out still counts until the next PlatformUpdate notices its empty queue.
int cSoundBank::PlatformGetInstancePlaying(std::uint32_t instance)
{
    return FindInstance(instance) ? 1 : 0;
}

// For a loop setting of N > 1 this reaches N - 1 during the last pass. Once the record is recycled
// the answer is 0.
int cSoundBank::PlatformGetInstanceLoopsDone(std::uint32_t instance)
{
    const cSoundInstance* record = FindInstance(instance);
    return record ? record->loopsDone : 0;
}

// Only this one instance ends, so the sound's count drops by one, unlike in PlatformStopInstances.
void cSoundBank::PlatformStopInstance(std::uint32_t instance)
{
    cSoundInstance* record = FindInstance(instance);
    if (!record)
        return;
    if (cSoundFile* sound = record->soundId < kMaxSounds ? table[record->soundId] : nullptr)
        --sound->instanceCount;
    Recycle(record);
}

// No count is stored; the list is walked on each call.
std::uint32_t cSoundBank::CountPlayingRecords()
{
    std::uint32_t count = 0;
    for (const cSoundInstance* record = playing; record; record = record->next)
        ++count;
    return count;
}

std::uint32_t cSoundBank::CountRecycledRecords()
{
    std::uint32_t count = 0;
    for (const cSoundInstance* record = recycled; record; record = record->next)
        ++count;
    return count;
}
