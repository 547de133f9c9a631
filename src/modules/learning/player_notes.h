#pragma once
// The player's notes: the learner's notes on the open lesson, newest added
// first, and the requests that add, edit and delete them. The player owns
// it and tells it which lesson is open; a reply that lands after another
// lesson opened leaves the list alone.
#include "core/models/record_list_model.h"
#include "data/models/learning.h"
#include "data/repositories/learning_repository.h"

#include <QCoroTask>

namespace kp {

class PlayerController;

class PlayerNotes {
public:
    PlayerNotes(PlayerController &player, const LearningRepository &repository);

    RecordListModel<Note> *model() { return &m_notes; }
    const QList<Note> &rows() const { return m_notes.rows(); }

    // The open lesson's notes out of the course's, in the server's order.
    void show(const QList<Note> &courseNotes, qint64 lessonId);

    QCoro::Task<> add(qint64 lessonId, QString text);
    QCoro::Task<> edit(Note note, QString text);
    QCoro::Task<> remove(Note note);

private:
    PlayerController &m_player;
    const LearningRepository &m_repository;
    RecordListModel<Note> m_notes;
};

} // namespace kp
