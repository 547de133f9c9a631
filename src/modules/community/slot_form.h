#pragma once
// What one opening of the publish sheet edits: the day, the start and end
// times in this device's time zone, the price and the meeting room. The
// checks and the sending live here; the sheet (PublishSlotSheet.qml) only
// shows the form, and closes once the academy has accepted the slot.
#include "framework/controller.h"

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

namespace kp {

// The end of a slot starting at `start` that ends at `end` o'clock: that
// day, or the next one when that is not after the start. Days are counted
// on the calendar, so a clock-change night keeps the wall-clock end.
QDateTime bookingEnd(const QDateTime &start, QTime end);
// The moment in UTC as the academy reads slot times: "2026-01-05T08:00".
QString bookingUtc(const QDateTime &moment);
// A typed price ("1,5" reads 1.5); none when it is no number or below zero.
std::optional<double> slotPrice(const QString &text);

// A slot as the sheet hands it over, checked.
struct SlotRequest {
    QDateTime start;
    QDateTime end;
    QString provider;
    std::optional<QString> joinUrl;
    double price = 0;
};

class SlotForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the controller that opens the sheet")
    // The day as "yyyy-MM-dd", and the first and last days the picker offers.
    Q_PROPERTY(QString day READ dayText NOTIFY changed)
    Q_PROPERTY(QString firstDay READ firstDay CONSTANT)
    Q_PROPERTY(QString lastDay READ lastDay CONSTANT)
    Q_PROPERTY(QString dayLabel READ dayLabel NOTIFY changed)
    // Minutes after midnight.
    Q_PROPERTY(int startMinutes READ startMinutes WRITE setStartMinutes NOTIFY changed)
    Q_PROPERTY(int endMinutes READ endMinutes WRITE setEndMinutes NOTIFY changed)
    Q_PROPERTY(QString startLabel READ startLabel NOTIFY changed)
    Q_PROPERTY(QString endLabel READ endLabel NOTIFY changed)
    // "Ends the next day (…)." when the end falls on another day; else empty.
    Q_PROPERTY(QString nextDayNote READ nextDayNote NOTIFY changed)
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY changed)
    Q_PROPERTY(QString price READ price WRITE setPrice NOTIFY changed)
    Q_PROPERTY(QString link READ link WRITE setLink NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
public:
    // Hands a checked slot to the controller, which answers through finish().
    using Publish = std::function<void(SlotRequest)>;

    // Starts from the defaults: tomorrow (by the clock of Fmt::now()),
    // 10:00 to 11:00, a free slot in the built-in room.
    SlotForm(Publish publish, Controller *owner);

    QDate date() const { return m_date; }
    QString dayText() const { return m_date.toString(Qt::ISODate); }
    QString firstDay() const;
    QString lastDay() const;
    QString dayLabel() const;
    int startMinutes() const { return m_start; }
    int endMinutes() const { return m_end; }
    QString startLabel() const;
    QString endLabel() const;
    QString nextDayNote() const;
    QString provider() const { return m_provider; }
    QString price() const { return m_price; }
    QString link() const { return m_link; }
    QString error() const { return m_error; }
    bool isBusy() const { return m_busy; }

    // A day out of the picker's range is ignored.
    Q_INVOKABLE void setDay(const QString &isoDay);
    void setStartMinutes(int minutes);
    void setEndMinutes(int minutes);
    void setProvider(const QString &provider);
    void setPrice(const QString &price);
    void setLink(const QString &link);

    // The local start and end the form stands for.
    QDateTime startAt() const;
    QDateTime endAt() const;
    // The first check that fails, translated; empty when the slot can go.
    QString problem() const;

    // The sheet's button: the checks, then the slot goes to the controller.
    // Nothing while a slot is on its way.
    Q_INVOKABLE void submit();
    // The controller's answer: none closes the sheet, a text shows in it.
    void finish(const std::optional<QString> &refusal);

signals:
    void changed();
    void errorChanged();
    void busyChanged();
    // The academy accepted the slot: the sheet closes.
    void finished();

private:
    void edited();

    Publish m_publish;
    QPointer<Controller> m_owner;
    QDate m_today;
    QDate m_date;
    int m_start = 10 * 60;
    int m_end = 11 * 60;
    QString m_provider = QStringLiteral("builtin");
    QString m_price = QStringLiteral("0");
    QString m_link;
    QString m_error;
    bool m_busy = false;
};

} // namespace kp
