#pragma once
// What plays a lesson's video: a network address (with request headers and
// an HLS hint) or a file; the position, duration, playing flag, speed and
// error it reports; play, pause and seek. Times are in milliseconds, as the
// control bar reads them. A seek asked for before the media is ready is held
// and applied when it is.
//
// MediaPlayerBackend is the real one: QMediaPlayer drawing into a QML
// VideoOutput (GStreamer on Linux, Media Foundation on Windows). Media that
// needs headers goes through MediaRelay. Without a sound device the picture
// plays all the same.
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QAudioOutput;
class QMediaPlayer;

namespace kp {

class MediaRelay;

struct VideoSource {
    QString address; // a network address, or a file path when isFile
    bool isFile = false;
    bool hls = false;
    QMap<QString, QString> headers;
};

class VideoBackend : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the video view")
    Q_PROPERTY(qreal position READ position NOTIFY positionChanged)
    Q_PROPERTY(qreal duration READ duration NOTIFY durationChanged)
    Q_PROPERTY(bool playing READ isPlaying NOTIFY playingChanged)
    Q_PROPERTY(qreal speed READ speed WRITE setSpeed NOTIFY speedChanged)
    Q_PROPERTY(bool ready READ isReady NOTIFY readyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The picture's item (a QML VideoOutput); the video draws into it.
    Q_PROPERTY(QObject *videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
public:
    using QObject::QObject;

    virtual qreal position() const = 0;
    virtual qreal duration() const = 0;
    virtual bool isPlaying() const = 0;
    virtual qreal speed() const = 0;
    virtual void setSpeed(qreal speed) = 0;
    virtual bool isReady() const = 0;
    virtual QString error() const = 0;
    QObject *videoOutput() const { return m_output; }
    virtual void setVideoOutput(QObject *output);

    // Starts loading; ends in readyChanged (ready) or errorChanged.
    virtual void open(const VideoSource &source) = 0;
    Q_INVOKABLE virtual void play() = 0;
    Q_INVOKABLE virtual void pause() = 0;
    Q_INVOKABLE virtual void seek(qreal milliseconds) = 0;

    // Who makes the view's players; tests put a fake here.
    using Factory = std::function<VideoBackend *(QObject *parent)>;
    static Factory &factory();
    static VideoBackend *create(QObject *parent);

signals:
    void positionChanged();
    void durationChanged();
    void playingChanged();
    void speedChanged();
    void readyChanged();
    void errorChanged();
    void videoOutputChanged();

protected:
    QPointer<QObject> m_output;
};

class MediaPlayerBackend : public VideoBackend {
    Q_OBJECT
public:
    explicit MediaPlayerBackend(QObject *parent = nullptr);
    ~MediaPlayerBackend() override;

    qreal position() const override;
    qreal duration() const override;
    bool isPlaying() const override;
    qreal speed() const override;
    void setSpeed(qreal speed) override;
    bool isReady() const override { return m_ready; }
    QString error() const override { return m_error; }
    void setVideoOutput(QObject *output) override;

    void open(const VideoSource &source) override;
    void play() override;
    void pause() override;
    void seek(qreal milliseconds) override;

    // The address the player was given (a relay's for academy media).
    QUrl playedUrl() const;

private:
    void onStatus();
    void applyHeldSeek();
    void fail(const QString &message);

    QMediaPlayer *m_player = nullptr;
    QAudioOutput *m_audio = nullptr;
    QPointer<MediaRelay> m_relay;
    bool m_ready = false;
    QString m_error;
    std::optional<qint64> m_heldSeek;
};

} // namespace kp
