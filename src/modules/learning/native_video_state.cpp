/*
 * Runs one backend player at a time for a view and turns its signals into the ready and error
 * states, the hold on the control bar and the watch reports. start() makes the backend and opens
 * the source; its ready signal leads to onReady, which starts playback and only then connects the
 * position and playing signals. The handlers compare the backend they were connected for with
 * m_video, so a replaced one changes nothing. After dispose(), start() and retry() do nothing.
 */
#include "modules/learning/native_video_state.h"

#include "core/network/api_client.h"
#include "data/models/course.h"
#include "framework/service_registry.h"
#include "framework/translation_table.h"
#include "modules/learning/player_controller.h"

#include <cmath>

namespace kp {

namespace {

// A step of the position larger than this (or backwards) is a seek, not playing.
constexpr qreal kMaxPlayedStepMs = 3000;

// A value that holds no lesson gives nullopt, so callers skip the resume and the report instead of
// working with a default-made Lesson.
std::optional<Lesson> lessonOf(const QVariant &value)
{
    if (value.canConvert<Lesson>())
        return value.value<Lesson>();
    return std::nullopt;
}

} // namespace

NativeVideoState::NativeVideoState(QObject *parent) : QObject(parent)
{}

NativeVideoState::~NativeVideoState()
{
    dispose();
}

QObject *NativeVideoState::controller() const
{
    return m_controller.data();
}

void NativeVideoState::setController(QObject *controller)
{
    // An object of another class becomes null here; report() then still counts seconds but sends
    // none.
    m_controller = qobject_cast<PlayerController *>(controller);
    emit inputsChanged();
}

void NativeVideoState::setVideoOutput(QObject *output)
{
    if (m_output == output)
        return;
    m_output = output;
    if (m_video)
        m_video->setVideoOutput(output);
    emit videoOutputChanged();
}

std::optional<qint64> NativeVideoState::resumeSeconds(const QVariant &lesson)
{
    const std::optional<Lesson> l = lessonOf(lesson);
    // Strictly above: 4 starts at the beginning, 5 resumes at 5.
    if (l && l->lastPositionSeconds > kResumeAbove)
        return l->lastPositionSeconds;
    return std::nullopt;
}

void NativeVideoState::start()
{
    if (m_disposed)
        return;
    VideoSource source;
    source.address = m_source;
    source.isFile = m_isFile;
    source.hls = !m_isFile && m_isHls;
    if (!m_isFile)
        if (auto *api = ServiceRegistry::find<ApiClient>())
            source.headers = api->mediaHeaders(m_source);

    VideoBackend *video = VideoBackend::create(this);
    m_video = video;
    // The new player begins without a known position, so its first report adds nothing. m_watched
    // is kept, which lets the total run on across retries.
    m_lastPlaying = false;
    m_lastPosition = -1;
    // Connected before open(), so that a result arriving early is not missed.
    connect(video, &VideoBackend::readyChanged, this, [this, video] { onReady(video); });
    connect(video, &VideoBackend::errorChanged, this, [this, video] { onFailed(video); });
    video->setVideoOutput(m_output);
    emit videoChanged();
    video->open(source);
}

void NativeVideoState::onReady(VideoBackend *video)
{
    // The m_ready test keeps a repeated signal from connecting report() twice.
    if (m_disposed || video != m_video || !video->isReady() || m_ready)
        return;
    m_pendingResume = resumeSeconds(m_lesson);
    connect(video, &VideoBackend::positionChanged, this, &NativeVideoState::report);
    connect(video, &VideoBackend::playingChanged, this, &NativeVideoState::syncControls);
    m_ready = true;
    emit stageChanged();
    video->play();
    syncControls();
}

void NativeVideoState::onFailed(VideoBackend *video)
{
    if (m_disposed || video != m_video || video->error().isEmpty())
        return;
    m_ready = false;
    m_error = kp::tr(QStringLiteral("Could not load video"));
    emit stageChanged();
}

void NativeVideoState::syncControls()
{
    if (!m_video)
        return;
    const bool playing = m_video->isPlaying();
    if (playing == m_lastPlaying)
        return;
    // m_lastPlaying starts false, so a player that has not played yet puts no hold on the bar; the
    // first pause after playing does.
    m_lastPlaying = playing;
    if (playing)
        m_controls.release(QStringLiteral("paused"));
    else
        m_controls.hold(QStringLiteral("paused"));
}

void NativeVideoState::report()
{
    if (!m_video)
        return;
    const bool moving = m_video->isPlaying();
    // The resume seek waits for playback to have begun: the first position
    // that a playing video reports.
    if (moving && m_pendingResume) {
        const qint64 at = *m_pendingResume;
        m_pendingResume.reset();
        // Forgetting the position keeps the jump to the resume point out of the watched time.
        m_lastPosition = -1;
        m_video->seek(qreal(at) * 1000);
        return;
    }
    const qreal now = m_video->position();
    // From 10000 to 10500 ms adds 0.5 s. At double speed steps up to 6000 ms count; below normal
    // speed the limit stays 3000.
    const qreal step = now - m_lastPosition;
    const bool playing = m_video->isPlaying();
    if (playing && m_lastPosition >= 0 && step > 0 && step <= kMaxPlayedStepMs * qMax<qreal>(1, m_video->speed()))
        m_watched += step / 1000.0;
    // Also stored while paused, so a seek made in a pause is not counted when playing goes on.
    m_lastPosition = now;
    if (!playing || !m_controller)
        return;
    const std::optional<Lesson> l = lessonOf(m_lesson);
    if (!l)
        return;
    m_controller->reportWatch(l->id, qint64(std::floor(now / 1000.0)), m_watched);
}

void NativeVideoState::seekBy(int seconds)
{
    if (!m_video || !m_ready)
        return;
    // At 5000 ms, -10 gives -5000 and ends at 0. While the duration is unknown there is no upper
    // limit.
    qreal to = m_video->position() + qreal(seconds) * 1000;
    const qreal duration = m_video->duration();
    if (duration > 0)
        to = qMin(to, duration);
    m_video->seek(qMax<qreal>(0, to));
}

void NativeVideoState::retry()
{
    if (m_disposed)
        return;
    // start() overwrites m_video, so the old player is held here until it can be dropped.
    QPointer<VideoBackend> previous = m_video;
    m_error.clear();
    m_ready = false;
    emit stageChanged();
    start();
    dropVideo(previous);
}

void NativeVideoState::dropVideo(VideoBackend *video)
{
    if (!video)
        return;
    // Disconnected first, so that the pause below does not come back as a change of state.
    video->disconnect(this);
    video->setVideoOutput(nullptr);
    video->pause();
    video->deleteLater();
}

void NativeVideoState::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_controls.dispose();
    // The last position goes out with the controller's next flush.
    dropVideo(m_video);
    m_video = nullptr;
}

} // namespace kp
