#pragma once
// The state behind a native video view: it makes the player for the view's
// source (a file, or a network address with the academy's media headers),
// starts it at the learner's last position when that is above 4 s, keeps the
// control bar up while paused, reports the position and the seconds really watched to the PlayerController, and starts
// again on retry. A result of a player that a retry replaced, or that lands
// after the view was closed, is dropped.
#include "core/widgets/media_controls.h"
#include "modules/learning/video_backend.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

#include <optional>

namespace kp {

class PlayerController;

class NativeVideoState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject *controller READ controller WRITE setController NOTIFY inputsChanged)
    Q_PROPERTY(QString source MEMBER m_source NOTIFY inputsChanged)
    Q_PROPERTY(bool isFile MEMBER m_isFile NOTIFY inputsChanged)
    Q_PROPERTY(bool isHls MEMBER m_isHls NOTIFY inputsChanged)
    Q_PROPERTY(QVariant lesson MEMBER m_lesson NOTIFY inputsChanged)
    // The picture's item, handed to every player made.
    Q_PROPERTY(QObject *videoOutput READ videoOutput WRITE setVideoOutput NOTIFY videoOutputChanged)
    // The current player; null before the first start.
    Q_PROPERTY(kp::VideoBackend *video READ video NOTIFY videoChanged)
    // The player is initialised: the picture and the bar show.
    Q_PROPERTY(bool ready READ isReady NOTIFY stageChanged)
    // The failed start's text; empty when none.
    Q_PROPERTY(QString error READ error NOTIFY stageChanged)
    Q_PROPERTY(kp::MediaControls *controls READ controls CONSTANT)
public:
    static constexpr qint64 kResumeAbove = 4; // seconds

    explicit NativeVideoState(QObject *parent = nullptr);
    ~NativeVideoState() override;

    QObject *controller() const;
    void setController(QObject *controller);
    QObject *videoOutput() const { return m_output; }
    void setVideoOutput(QObject *output);
    VideoBackend *video() const { return m_video; }
    bool isReady() const { return m_ready; }
    QString error() const { return m_error; }
    MediaControls *controls() { return &m_controls; }
    // Seconds of playing seen so far (seeks and jumps excluded).
    double watchedSeconds() const { return m_watched; }

    // Where a lesson starts: its last position when above 4 s, else none.
    static std::optional<qint64> resumeSeconds(const QVariant &lesson);

    Q_INVOKABLE void start();
    Q_INVOKABLE void retry();
    // Moves the video by whole seconds (negative back), kept within it.
    Q_INVOKABLE void seekBy(int seconds);
    // The view goes: the controls end, the player stops and is let go.
    Q_INVOKABLE void dispose();

signals:
    void inputsChanged();
    void videoOutputChanged();
    void videoChanged();
    void stageChanged();

private:
    void onReady(VideoBackend *video);
    void onFailed(VideoBackend *video);
    void syncControls();
    void report();
    void dropVideo(VideoBackend *video);

    QPointer<PlayerController> m_controller;
    QString m_source;
    bool m_isFile = false;
    bool m_isHls = false;
    QVariant m_lesson;
    QPointer<QObject> m_output;
    QPointer<VideoBackend> m_video;
    bool m_ready = false;
    QString m_error;
    MediaControls m_controls;
    bool m_lastPlaying = false;
    bool m_disposed = false;
    std::optional<qint64> m_pendingResume; // seconds, applied once playing
    qreal m_lastPosition = -1;             // ms at the last report
    double m_watched = 0.0;
};

} // namespace kp
