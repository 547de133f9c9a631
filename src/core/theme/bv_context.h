#pragma once
// Theme-dependent colours, text styles and column counts for every screen.
// Colours follow the theme in force (AppTheme) and the brand (BvColors);
// column counts follow the window's logical width, which the root view sets.
#include "core/theme/theme_data.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>

namespace kp {

class BvContext : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(kp::BvTextTheme text READ text NOTIFY changed)
    Q_PROPERTY(QColor mutedColor READ mutedColor NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY changed)
    Q_PROPERTY(QColor inkColor READ inkColor NOTIFY changed)
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY changed)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY changed)
    Q_PROPERTY(QColor softPrimary READ softPrimary NOTIFY changed)
    Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(bool isWide READ isWide NOTIFY windowWidthChanged)
public:
    static BvContext *instance();
    static BvContext *create(QQmlEngine *, QJSEngine *);

    bool isDark() const;
    BvTextTheme text() const;
    QColor mutedColor() const;
    QColor borderColor() const;
    QColor inkColor() const;
    QColor cardColor() const;
    QColor backgroundColor() const;
    QColor softPrimary() const;

    qreal windowWidth() const { return m_windowWidth; }
    void setWindowWidth(qreal width);
    bool isWide() const { return isWideAt(m_windowWidth); }

    // Bindings pass the width they depend on (BvContext.windowWidth or
    // their own), so they re-evaluate when it changes.
    Q_INVOKABLE int gridColumns(int base, qreal width) const { return gridColumnsAt(base, width); }
    Q_INVOKABLE int fitColumns(int max, qreal width, qreal itemWidth) const
    {
        return fitColumnsIn(max, width, itemWidth);
    }

    static bool isWideAt(qreal windowWidth) { return windowWidth >= 700; }
    static int gridColumnsAt(int base, qreal windowWidth);
    // How many items of itemWidth fit side by side with 12-pixel gaps: 2..max.
    static int fitColumnsIn(int max, qreal width, qreal itemWidth);
    static QColor softPrimaryFor(bool dark);

signals:
    void changed();
    void windowWidthChanged();

private:
    BvContext();
    qreal m_windowWidth = 0;
};

} // namespace kp
