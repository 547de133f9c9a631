#pragma once
// How assessment screens write marks, percentages and times. One rule each,
// so a result, a standing and a merit row never disagree:
//   whole    rounded half away from zero (62.4 -> 62, 7.5 -> 8, -0.4 -> 0)
//   exact    a whole number as it is, any other with two decimals (7.5 -> 7.50)
//   tenths   a whole number as it is, any other with one decimal
//   pct      tenths, then "%"
//            (33.3333 -> 33.3%, 99.96 -> 100.0%); the tenth is rounded on the
//            double's exact value, a tie away from zero (12.25 -> 12.3%,
//            where printf writes 12.2)
// Neither ever writes "-0"; a value that is not finite, or too large for a
// 64-bit integer, is written "—" rather than cast.
#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariant>

#include <optional>

namespace kp::marks {

QString whole(double value);
// whole() followed by "%".
QString percent(double value);
QString exact(double value);
QString tenths(double value);
QString pct(double value);
// Minutes, ":" and two-digit seconds (125 -> 2:05); "—" for none or a negative count.
QString minutesSeconds(std::optional<qint64> seconds);
// Below 50 red, below 75 amber, else green.
QColor scoreColor(double score);

} // namespace kp::marks

namespace kp {

// The rules above for QML: Marks.whole(v), Marks.percent(v), Marks.exact(v), Marks.tenths(v), Marks.pct(v),
// Marks.minutesSeconds(s), Marks.scoreColor(score). Null and undefined read
// as none: "—".
class MarksQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Marks)
    QML_SINGLETON
public:
    explicit MarksQml(QObject *parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE QString whole(const QVariant &value) const;
    Q_INVOKABLE QString percent(const QVariant &value) const;
    Q_INVOKABLE QString exact(const QVariant &value) const;
    Q_INVOKABLE QString tenths(const QVariant &value) const;
    Q_INVOKABLE QString pct(const QVariant &value) const;
    Q_INVOKABLE QString minutesSeconds(const QVariant &seconds) const;
    Q_INVOKABLE QColor scoreColor(const QVariant &score) const;
};

} // namespace kp
