/*
 * Plays video through QMediaPlayer and passes its signals on as the backend's own. Opening a
 * source resets the state, turns the address into a URL and hands it to the player, whose later
 * status changes lead to ready or to an error. A non-empty error text also serves as a latch: the
 * first failure after an open is kept, and ready is not reported after it. A seek that comes too
 * early is stored and tried again both when the media becomes ready and when it becomes seekable.
 */
#include "modules/learning/video_backend.h"

#include "core/network/media_relay.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QMediaPlayer>

namespace kp {

namespace {
Q_LOGGING_CATEGORY(lcVideo, "kp.video")
}

void VideoBackend::setVideoOutput(QObject *output)
{
    if (m_output == output)
        return;
    m_output = output;
    emit videoOutputChanged();
}

VideoBackend::Factory &VideoBackend::factory()
{
    // One factory shared by the whole program, returned by reference so that it can be replaced.
    // It starts as an empty std::function, which create tests before it falls back to
    // MediaPlayerBackend.
    static Factory make;
    return make;
}

VideoBackend *VideoBackend::create(QObject *parent)
{
    if (factory())
        return factory()(parent);
    return new MediaPlayerBackend(parent);
}

MediaPlayerBackend::MediaPlayerBackend(QObject *parent) : VideoBackend(parent), m_player(new QMediaPlayer(this))
{
    // No sound device: the picture plays without an audio output.
    if (!QMediaDevices::audioOutputs().isEmpty()) {
        m_audio = new QAudioOutput(this);
        m_player->setAudioOutput(m_audio);
    }
    // The player's signals carry values that these drop; a listener reads the matching getter
    // instead.
    connect(m_player, &QMediaPlayer::positionChanged, this, &VideoBackend::positionChanged);
    connect(m_player, &QMediaPlayer::durationChanged, this, &VideoBackend::durationChanged);
    connect(m_player, &QMediaPlayer::playbackRateChanged, this, &VideoBackend::speedChanged);
    connect(m_player, &QMediaPlayer::playbackStateChanged, this, &VideoBackend::playingChanged);
    connect(m_player, &QMediaPlayer::mediaStatusChanged, this, &MediaPlayerBackend::onStatus);
    connect(m_player, &QMediaPlayer::seekableChanged, this, &MediaPlayerBackend::applyHeldSeek);
    connect(m_player, &QMediaPlayer::errorOccurred, this, [this](QMediaPlayer::Error error, const QString &text) {
        if (error != QMediaPlayer::NoError)
            fail(text);
    });
}

MediaPlayerBackend::~MediaPlayerBackend()
{
    // Disconnected first, since stopping and clearing the source emit signals that would otherwise
    // reach an object being destroyed. The source is cleared before the relay is released, so the
    // player lets go of the relayed address first.
    m_player->disconnect(this);
    m_player->stop();
    m_player->setVideoOutput(nullptr);
    m_player->setSource(QUrl());
    if (m_relay)
        m_relay->release(this);
}

qreal MediaPlayerBackend::position() const
{
    return qreal(m_player->position());
}
qreal MediaPlayerBackend::duration() const
{
    return qreal(m_player->duration());
}
bool MediaPlayerBackend::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}
qreal MediaPlayerBackend::speed() const
{
    return m_player->playbackRate();
}
void MediaPlayerBackend::setSpeed(qreal speed)
{
    m_player->setPlaybackRate(speed);
}

void MediaPlayerBackend::setVideoOutput(QObject *output)
{
    // Compared before the base call, which stores the new output; afterwards the two would be
    // equal and the player would never be told.
    if (m_output == output)
        return;
    VideoBackend::setVideoOutput(output);
    m_player->setVideoOutput(output);
}

QUrl MediaPlayerBackend::playedUrl() const
{
    return m_player->source();
}

void MediaPlayerBackend::open(const VideoSource &source)
{
    // These are reset before anything below can fail: an old error would make fail ignore a new
    // one, and an old held seek would land in the new media.
    m_ready = false;
    m_error.clear();
    m_heldSeek.reset();
    // The address of the media played before opens nothing any more.
    if (m_relay)
        m_relay->release(this);
    QUrl url;
    if (source.isFile) {
        // A relative path such as "clip.mp4" is resolved against the working directory, giving the
        // player a full file URL.
        url = QUrl::fromLocalFile(QFileInfo(source.address).absoluteFilePath());
    } else {
        // Strict parsing refuses a malformed address instead of repairing it. One without a
        // scheme, such as "videos/1.mp4", counts as relative and is refused too.
        url = QUrl(source.address, QUrl::StrictMode);
        if (!url.isValid() || url.isRelative()) {
            fail(QStringLiteral("not a playable address"));
            return;
        }
        // The player cannot send headers; the relay sends them for it. The
        // HLS hint needs no telling: the stream's type is found from its
        // playlist.
        if (!source.headers.isEmpty()) {
            m_relay = MediaRelay::shared();
            // Getting the same address back means that nothing would add the headers, so it is
            // treated as a failure, as is a missing relay.
            const QUrl relayed = m_relay ? m_relay->playable(url, this) : url;
            if (relayed == url) {
                fail(QStringLiteral("cannot send the media headers"));
                return;
            }
            url = relayed;
        }
    }
    m_player->setSource(url);
}

void MediaPlayerBackend::onStatus()
{
    switch (m_player->mediaStatus()) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferingMedia:
    case QMediaPlayer::BufferedMedia:
        // One medium can pass through several of these states; m_ready lets only the first of them
        // announce it.
        if (!m_ready && m_error.isEmpty()) {
            m_ready = true;
            // Needs m_ready set beforehand, as applyHeldSeek checks it.
            applyHeldSeek();
            emit readyChanged();
        }
        break;
    case QMediaPlayer::InvalidMedia:
        // The same failure may also arrive through errorOccurred; fail keeps whichever comes
        // first.
        fail(m_player->errorString());
        break;
    default:
        break;
    }
}

void MediaPlayerBackend::applyHeldSeek()
{
    // Readiness and seekability can come in either order, so the call that completes the pair
    // applies the seek. The held value is cleared then, so it is used once.
    if (!m_heldSeek || !m_ready || !m_player->isSeekable())
        return;
    const qint64 to = *m_heldSeek;
    m_heldSeek.reset();
    m_player->setPosition(to);
}

void MediaPlayerBackend::fail(const QString &message)
{
    if (!m_error.isEmpty())
        return;
    qCWarning(lcVideo) << "video failed:" << message;
    // An empty message is replaced because an empty m_error means that nothing has failed.
    m_error = message.isEmpty() ? QStringLiteral("error") : message;
    emit errorChanged();
}

void MediaPlayerBackend::play()
{
    m_player->play();
}
void MediaPlayerBackend::pause()
{
    m_player->pause();
}

void MediaPlayerBackend::seek(qreal milliseconds)
{
    // Rounded and kept from going below zero: 1500.6 becomes 1501 and -250 becomes 0. A later seek
    // overwrites one still held.
    const qint64 to = qMax<qint64>(0, qRound64(milliseconds));
    // Held until the media can seek: GStreamer tells so only once it has
    // buffered, after the media is loaded.
    if (!m_ready || !m_player->isSeekable()) {
        m_heldSeek = to;
        return;
    }
    m_player->setPosition(to);
}

} // namespace kp
