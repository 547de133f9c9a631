/*
 * Keeps the learner's notes as one flat list of rows in which the rows of a group stand together
 * and the first carries the heading mark. readFirst() builds it through groupNotes(). edit()
 * changes a row only after the server has accepted, while remove() takes the row out first and
 * puts it back on failure. Rows are found by note id, and regroup() must follow an insertion or
 * removal to set the heading marks right.
 */
#include "modules/learning/notes_controller.h"

#include "data/models/json_readers.h"
#include "framework/qml_types.h"
#include "framework/router.h"
#include "framework/translation_table.h"

namespace kp {

QString noteGroup(const Note &note, const QString &other)
{
    if (!note.course)
        return other;
    const std::optional<QString> title = lenient::optText(*note.course, "title");
    return title && !title->isEmpty() ? *title : other;
}

// The hash has no order of its own, so `order` records each heading when it is first met. Titles
// B, A, B come out as both B notes, then A.
QList<NoteEntry> groupNotes(const QList<Note> &notes, const QString &other)
{
    QStringList order;
    QHash<QString, QList<NoteEntry>> groups;
    for (const Note &note : notes) {
        const QString group = noteGroup(note, other);
        if (!groups.contains(group))
            order.append(group);
        groups[group].append(NoteEntry{note, group});
    }
    QList<NoteEntry> entries;
    entries.reserve(notes.size());
    for (const QString &group : std::as_const(order)) {
        QList<NoteEntry> members = groups.value(group);
        // A heading enters `order` only together with a note, so the group has a first member.
        members.first().firstInGroup = true;
        entries.append(members);
    }
    return entries;
}

Controller *makeNotesController(const Route &)
{
    return new NotesController;
}

NotesController::NotesController(QObject *parent) : PagedListController(parent)
{
    pageList(m_notes);
}

qsizetype NotesController::indexOf(qint64 id) const
{
    return m_notes.indexWhere([id](const NoteEntry &e) { return e.note.id == id; });
}

QCoro::Task<> NotesController::readFirst(Generation::Ticket ticket)
{
    const QList<Note> notes = co_await kp::guard(this, ticket, m_repository.notes());
    m_notes.reset(groupNotes(notes, kp::tr(QStringLiteral("Other"))));
}

QCoro::Task<> NotesController::edit(qint64 id, QString text)
{
    auto send = [this, id, text]() -> QCoro::Task<> { co_await kp::guard(this, m_repository.updateNote(id, text)); };
    if (!co_await runAction(Flag{}, std::move(send)))
        co_return;
    // Looked up after the wait, since the list may have changed meanwhile; if the note is no
    // longer listed, only the toast is shown.
    const qsizetype row = indexOf(id);
    if (row >= 0) {
        NoteEntry changed = m_notes.at(row);
        changed.note = changed.note.withText(text);
        m_notes.replace(row, std::move(changed));
    }
    showToast(kp::tr(QStringLiteral("Note updated.")));
}

QCoro::Task<> NotesController::remove(qint64 id)
{
    const qsizetype row = indexOf(id);
    if (row < 0)
        co_return;
    // A copy, because the row is gone by the time a failure has to restore it.
    const NoteEntry removed = m_notes.at(row);
    m_notes.remove(row);
    regroup();
    // The list's generation at the time of removal; another value in putBack means a load has come
    // in between, and the old row number no longer applies.
    const quint64 list = m_notes.generation().value();
    auto send = [this, id]() -> QCoro::Task<> { co_await kp::guard(this, m_repository.deleteNote(id)); };
    auto putBack = [this, row, removed, list](const std::exception &e) {
        // Where it was, unless a load has replaced the list meanwhile.
        if (list == m_notes.generation().value() && indexOf(removed.note.id) < 0)
            m_notes.insert(std::min<qsizetype>(row, m_notes.count()), removed);
        // The restored row still has its old mark. If it headed the group, its follower was marked
        // in the meantime and must lose the mark again.
        regroup();
        showActionError(e);
    };
    co_await runAction(Flag{}, std::move(send), std::move(putBack));
}

void NotesController::regroup()
{
    // Rows stay grouped; only which one heads its group can change.
    for (qsizetype row = 0; row < m_notes.count(); ++row) {
        const bool first = row == 0 || m_notes.at(row - 1).group != m_notes.at(row).group;
        if (m_notes.at(row).firstInGroup == first)
            continue;
        NoteEntry changed = m_notes.at(row);
        changed.firstInGroup = first;
        m_notes.replace(row, std::move(changed));
    }
}

void NotesController::open(qint64 id)
{
    const qsizetype row = indexOf(id);
    // opens() also guards the dereference of note.course below.
    if (row < 0 || !m_notes.at(row).opens())
        return;
    const Note &note = m_notes.at(row).note;
    const qint64 course = lenient::longInteger(*note.course, "id");
    const QString lesson = note.lessonId ? QString::number(*note.lessonId) : QString();
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/player"), QVariant::fromValue(course), {{QStringLiteral("lesson"), lesson}});
}

} // namespace kp
