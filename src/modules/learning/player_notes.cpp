/*
 * Keeps a list of notes in step with the server. Each change is sent through the player's
 * runAction first and touches the list only once the request has succeeded, so a refused change
 * needs no undoing here. Since the list can be replaced while a request is on its way, the code
 * after each wait checks the open lesson or looks the row up again by id.
 */
#include "modules/learning/player_notes.h"

#include "core/network/api_exception.h"
#include "framework/translation_table.h"
#include "modules/learning/player_controller.h"

namespace kp {

PlayerNotes::PlayerNotes(PlayerController &player, const LearningRepository &repository)
    : m_player(player), m_repository(repository), m_notes(&player)
{}

// Replaces the whole list: notes of lessons 4, 7, 4 shown for lesson 4 leave the first and third,
// and no match leaves it empty.
void PlayerNotes::show(const QList<Note> &courseNotes, qint64 lessonId)
{
    QList<Note> kept;
    for (const Note &note : courseNotes)
        if (note.lessonId == lessonId)
            kept.append(note);
    m_notes.reset(std::move(kept));
}

QCoro::Task<> PlayerNotes::add(qint64 lessonId, QString text)
{
    // Blank text sends nothing; "  hi " is sent as "hi".
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        co_return;
    PlayerController *player = &m_player;
    const LearningRepository &repository = m_repository;
    auto send = [player, &repository, lessonId, trimmed]() -> QCoro::Task<Note> {
        co_return co_await kp::guard(player, repository.addNote(lessonId, trimmed));
    };
    auto refused = [player](const ApiException &e) { player->showToast(e.message(), true); };
    // An empty optional means no note came back. The text then returns through noteRefused as
    // typed, untrimmed, and only while its lesson is still open.
    std::optional<Note> note = co_await m_player.runAction(Flag{}, std::move(send), std::move(refused));
    // The list is the open lesson's: a note of a lesson left meanwhile stays out.
    if (note && m_player.currentLessonId() == lessonId)
        m_notes.insert(0, std::move(*note));
    else if (!note && m_player.currentLessonId() == lessonId)
        emit m_player.noteRefused(text);
}

QCoro::Task<> PlayerNotes::edit(Note note, QString text)
{
    const qint64 id = note.id;
    PlayerController *player = &m_player;
    const LearningRepository &repository = m_repository;
    auto update = [player, &repository, id, text]() -> QCoro::Task<> {
        co_await kp::guard(player, repository.updateNote(id, text));
    };
    auto refused = [player](const ApiException &e) { player->showToast(e.firstError(), true); };
    if (!co_await m_player.runAction(Flag{}, std::move(update), std::move(refused)))
        co_return;
    // A row number taken before the wait could now point at another note. When the note is no
    // longer listed, the list stays as it is and the toast still shows.
    const qsizetype row = m_notes.indexWhere([id](const Note &n) { return n.id == id; });
    if (row >= 0)
        m_notes.replace(row, m_notes.at(row).withText(text));
    m_player.showToast(kp::tr(QStringLiteral("Note updated.")));
}

QCoro::Task<> PlayerNotes::remove(Note note)
{
    const qint64 id = note.id;
    PlayerController *player = &m_player;
    const LearningRepository &repository = m_repository;
    auto send = [player, &repository, id]() -> QCoro::Task<> { co_await kp::guard(player, repository.deleteNote(id)); };
    auto refused = [player](const ApiException &e) { player->showToast(e.message(), true); };
    if (!co_await m_player.runAction(Flag{}, std::move(send), std::move(refused)))
        co_return;
    // Searched after the reply, for a row found earlier may have moved; a note already gone needs
    // no removal.
    const qsizetype row = m_notes.indexWhere([id](const Note &n) { return n.id == id; });
    if (row >= 0)
        m_notes.remove(row);
}

} // namespace kp
