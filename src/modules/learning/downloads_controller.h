#pragma once
// "/downloads": the lessons saved on this device, newest first, with the room
// they take; a tap opens the player at the lesson, a bin deletes one, "Remove
// all" (after a question) deletes them all. Everything shown is the download
// service's list, redrawn on each change of it.
#include "core/models/record_list_model.h"
#include "framework/controller.h"
#include "services/download_service.h"

#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>

namespace kp {

class DownloadsController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // DownloadedLesson rows.
    Q_PROPERTY(kp::RecordListModelBase *lessons READ lessonsModel CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY lessonsChanged)
    // "@count lesson(s) · size", translated.
    Q_PROPERTY(QString summary READ summary NOTIFY lessonsChanged)
public:
    explicit DownloadsController(QObject *parent = nullptr);

    const QList<DownloadedLesson> &lessons() const { return m_lessons.rows(); }
    RecordListModelBase *lessonsModel() { return &m_lessons; }
    int count() const { return int(m_lessons.rows().size()); }
    QString summary() const;

    // The badge's glyph for a kind: headphones, a PDF, else a play mark.
    Q_INVOKABLE static QString iconFor(const QString &kind);
    // The card's second line: the course, then the file's size.
    Q_INVOKABLE QString detailOf(const QVariant &lesson) const;
    // "/player" at that row's lesson.
    Q_INVOKABLE void openLesson(int row);
    Q_INVOKABLE void removeLesson(int row);
    // Asks first; "Remove all" deletes without waiting for the dialog to go.
    Q_INVOKABLE void confirmClear() { launch(askToClear()); }
    QCoro::Task<> askToClear();

signals:
    void lessonsChanged();

protected:
    void onInit() override;

private:
    void refresh();

    QPointer<DownloadService> m_service;
    RecordListModel<DownloadedLesson> m_lessons{this};
};

Controller *makeDownloadsController(const Route &route);

} // namespace kp
