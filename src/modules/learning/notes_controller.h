#pragma once
// "/notes": every note of the learner, grouped by course title. Groups
// follow the order in which their first note stands in the server's list,
// and notes keep that order inside their group; a note without a course (or
// without its title) goes to "Other". A note is edited through the shared
// text sheet and deleted at once; a deletion the server refuses brings the
// note back where it was, with a red toast.
#include "core/models/record_list_model.h"
#include "data/models/learning.h"
#include "data/repositories/learning_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"
#include "modules/common/paged_list_controller.h"

#include <QCoroTask>
#include <QJSValue>
#include <QQmlEngine>

#include <optional>

namespace kp {

// One note as the screen lists it: the note and the heading of its group.
struct NoteEntry {
    Q_GADGET
    Q_PROPERTY(qint64 noteId READ id CONSTANT)
    Q_PROPERTY(QString noteText READ text CONSTANT)
    Q_PROPERTY(QVariant createdAt READ createdAt CONSTANT)
    Q_PROPERTY(QString lessonTitle READ lessonTitle CONSTANT)
    Q_PROPERTY(QString group MEMBER group CONSTANT)
    // The first note of its group: the group's heading stands above it.
    Q_PROPERTY(bool firstInGroup MEMBER firstInGroup CONSTANT)
    // A tap opens the player: the note has a course.
    Q_PROPERTY(bool opens READ opens CONSTANT)
public:
    Note note;
    QString group;
    bool firstInGroup = false;

    qint64 id() const { return note.id; }
    QString text() const { return note.text; }
    QVariant createdAt() const { return note.createdAtVariant(); }
    QString lessonTitle() const { return note.lessonTitle.value_or(QString()); }
    bool opens() const { return note.course.has_value(); }
};

// The group heading of a note: its course's title, else `other`.
QString noteGroup(const Note &note, const QString &other);
// The notes grouped for the screen (see above).
QList<NoteEntry> groupNotes(const QList<Note> &notes, const QString &other);

class NotesController : public kp::PagedListController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // NoteEntry records, group by group.
    Q_PROPERTY(kp::RecordListModelBase *notes READ notesModel CONSTANT)
public:
    explicit NotesController(QObject *parent = nullptr);

    const QList<NoteEntry> &entries() const { return m_notes.rows(); }
    RecordListModelBase *notesModel() { return &m_notes; }

    QCoro::Task<> edit(qint64 id, QString text);
    QCoro::Task<> remove(qint64 id);

    // The sheet's new text (already trimmed, changed and not empty).
    Q_INVOKABLE void save(qint64 id, const QString &text) { launch(edit(id, text)); }
    Q_INVOKABLE void deleteNote(qint64 id) { launch(remove(id)); }
    // The player on the note's lesson; nothing for a note without a course.
    Q_INVOKABLE void open(qint64 id);

protected:
    QCoro::Task<> readFirst(Generation::Ticket ticket) override;

private:
    qsizetype indexOf(qint64 id) const;
    void regroup();

    LearningRepository m_repository;
    RecordListModel<NoteEntry> m_notes{this};
};

Controller *makeNotesController(const Route &route);

} // namespace kp
