#pragma once
// The home tab's sections as the screen draws them: each server section read
// once, when the reply arrives, into the records its view shows. The type
// decides the view by exact comparison; a type we do not draw, and a section
// whose items do not read, become a block of no type, which draws nothing.
#include "data/models/catalog.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace kp {

// How one kind of rail lays out its cells.
struct HomeRail {
    Q_GADGET
    Q_PROPERTY(qreal emptyHeight MEMBER emptyHeight CONSTANT)
    Q_PROPERTY(qreal gap MEMBER gap CONSTANT)
    Q_PROPERTY(qreal minWidth MEMBER minWidth CONSTANT)
    Q_PROPERTY(qreal maxWidth MEMBER maxWidth CONSTANT)
    // 0: the cell keeps the width it is given.
    Q_PROPERTY(qreal fallbackWidth MEMBER fallbackWidth CONSTANT)
public:
    qreal emptyHeight = 0;
    qreal gap = 12;
    qreal minWidth = 200;
    qreal maxWidth = 300;
    qreal fallbackWidth = 0;

    friend bool operator==(const HomeRail &, const HomeRail &) = default;
};

struct HomeBlock {
    Q_GADGET
    // One of the drawn types, exactly as the server wrote it; empty: nothing.
    Q_PROPERTY(QString type MEMBER type CONSTANT)
    // The server's texts, null when it sent none.
    Q_PROPERTY(QVariant title READ titleVariant CONSTANT)
    Q_PROPERTY(QVariant subtitle READ subtitleVariant CONSTANT)
    Q_PROPERTY(QVariant buttonText READ buttonTextVariant CONSTANT)
    // The header's phrase when the server sent no title; empty: no header
    // without a title.
    Q_PROPERTY(QString defaultTitle MEMBER defaultTitle CONSTANT)
    // The header action's phrase ("See all", ...); empty: none.
    Q_PROPERTY(QString action MEMBER action CONSTANT)
    Q_PROPERTY(kp::HomeRail rail MEMBER rail CONSTANT)
    // The items as records (courses, categories, plans...) or, for the kinds
    // read by key, maps of the keys the view shows.
    Q_PROPERTY(QVariantList items MEMBER items CONSTANT)
    // What a kind reads beside its items (the hero's featured course and
    // figures, the banner's picture, the video's address).
    Q_PROPERTY(QVariantMap extra MEMBER extra CONSTANT)
public:
    QString type;
    std::optional<QString> title;
    std::optional<QString> subtitle;
    std::optional<QString> buttonText;
    QString defaultTitle;
    QString action;
    HomeRail rail;
    QVariantList items;
    QVariantMap extra;
    // Where the header action leads, and with what.
    QString actionRoute;
    QVariantMap actionArguments;

    // The items a section shows at most: five full rows of the widest rail
    // (ten columns). "View all" leads to the rest.
    static constexpr qsizetype kMaxItems = 50;

    // Reads the section; never throws: what does not read draws nothing.
    static HomeBlock from(const HomeSection &section);

    // The "View all" arguments of a course rail, built in the order
    // sort, price, featured.
    static QVariantMap courseRailArguments(const QString &type);
    static HomeRail railOf(const QString &type);
    static bool isDrawn(const QString &type);
    // The hero's stats row shows when any figure is a number above zero.
    static bool anyFigure(const Json &stats);

    QVariant titleVariant() const { return optVariant(title); }
    QVariant subtitleVariant() const { return optVariant(subtitle); }
    QVariant buttonTextVariant() const { return optVariant(buttonText); }
};

} // namespace kp
