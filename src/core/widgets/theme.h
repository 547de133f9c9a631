#pragma once
// The theme as screens and shared components read it, in one place: the
// brand colours (BvColors), the palette of the theme in force (BvContext) and
// the built theme (AppTheme) as the singleton Theme; the named text styles as
// the singleton Type (`font: Type.body`), each a font of the theme's family
// at one size and weight. Both follow brand and theme changes.
#include "core/theme/bv_colors.h"
#include "core/theme/theme_data.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QQmlEngine>

namespace kp {

class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor primary2 READ primary2 NOTIFY changed)
    Q_PROPERTY(kp::BvGradient gradient READ gradient NOTIFY changed)
    Q_PROPERTY(kp::BvGradient heroGradient READ heroGradient NOTIFY changed)
    // The brand colour for text and icons: lifted toward white on dark
    // backgrounds, where the navy default would not read.
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(bool isDark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor inkColor READ inkColor NOTIFY changed)
    Q_PROPERTY(QColor mutedColor READ mutedColor NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY changed)
    Q_PROPERTY(QColor cardColor READ cardColor NOTIFY changed)
    Q_PROPERTY(QColor backgroundColor READ backgroundColor NOTIFY changed)
    Q_PROPERTY(QColor softPrimary READ softPrimary NOTIFY changed)
    Q_PROPERTY(QColor errorColor READ errorColor NOTIFY changed)
    // Status text and icons and their soft fills (see BvPalette).
    Q_PROPERTY(QColor successColor READ successColor NOTIFY changed)
    Q_PROPERTY(QColor successSoftColor READ successSoftColor NOTIFY changed)
    Q_PROPERTY(QColor warningColor READ warningColor NOTIFY changed)
    Q_PROPERTY(QColor warningSoftColor READ warningSoftColor NOTIFY changed)
    Q_PROPERTY(QColor infoColor READ infoColor NOTIFY changed)
    Q_PROPERTY(QColor infoSoftColor READ infoSoftColor NOTIFY changed)
    Q_PROPERTY(QColor dangerColor READ dangerColor NOTIFY changed)
    Q_PROPERTY(QColor dangerSoftColor READ dangerSoftColor NOTIFY changed)
    Q_PROPERTY(QColor blueGreyColor READ blueGreyColor NOTIFY changed)
    Q_PROPERTY(QColor blueGreySoftColor READ blueGreySoftColor NOTIFY changed)
    Q_PROPERTY(QColor ratingColor READ ratingColor NOTIFY changed)
    Q_PROPERTY(QColor shimmerColor READ shimmerColor NOTIFY changed)
    Q_PROPERTY(QColor shimmerHighlightColor READ shimmerHighlightColor NOTIFY changed)
    Q_PROPERTY(QColor bubbleColor READ bubbleColor NOTIFY changed)
    // The toast's fill: the light theme's ink in both themes, so white reads on it.
    Q_PROPERTY(QColor toastColor READ toastColor NOTIFY changed)
    // The keyboard focus ring, 3 : 1 or more against every surface of the
    // theme in force (see widgets::focusRingColor).
    Q_PROPERTY(QColor focusRing READ focusRing NOTIFY changed)
    // The built theme: colour scheme, input, card and button settings.
    Q_PROPERTY(kp::BvThemeData current READ current NOTIFY changed)
    Q_PROPERTY(qreal windowWidth READ windowWidth NOTIFY windowWidthChanged)
    Q_PROPERTY(bool isWide READ isWide NOTIFY windowWidthChanged)
public:
    explicit Theme(QObject *parent = nullptr);

    QColor primary() const;
    QColor primary2() const;
    BvGradient gradient() const;
    BvGradient heroGradient() const;
    QColor accent() const;
    bool isDark() const;
    QColor inkColor() const;
    QColor mutedColor() const;
    QColor borderColor() const;
    QColor cardColor() const;
    QColor backgroundColor() const;
    QColor softPrimary() const;
    QColor errorColor() const;
    QColor successColor() const { return palette().success; }
    QColor successSoftColor() const { return palette().successSoft; }
    QColor warningColor() const { return palette().warning; }
    QColor warningSoftColor() const { return palette().warningSoft; }
    QColor infoColor() const { return palette().info; }
    QColor infoSoftColor() const { return palette().infoSoft; }
    QColor dangerColor() const { return palette().danger; }
    QColor dangerSoftColor() const { return palette().dangerSoft; }
    QColor blueGreyColor() const { return palette().blueGrey; }
    QColor blueGreySoftColor() const { return palette().blueGreySoft; }
    QColor ratingColor() const { return palette().rating; }
    QColor shimmerColor() const { return palette().shimmer; }
    QColor shimmerHighlightColor() const { return palette().shimmerHighlight; }
    QColor bubbleColor() const { return palette().bubble; }
    QColor toastColor() const { return BvPalette::of(false).ink; }
    QColor focusRing() const;
    // What a focus ring may sit on: page, card (and text field), and the
    // selected tint over both.
    static QList<QColor> surfaces(bool dark);
    BvThemeData current() const;
    qreal windowWidth() const;
    bool isWide() const;

    Q_INVOKABLE QColor withAlpha(const QColor &color, qreal fraction) const;
    // `color` made legible on the theme in force (see widgets::readable). A
    // call depends on no property: a binding whose colour does not come from
    // Theme itself writes Widgets.readable(color, Theme.isDark) instead, so
    // it follows a switch of theme.
    Q_INVOKABLE QColor readable(const QColor &color) const;
    // Text and icons on an opaque `fill`: white, or the light theme's ink
    // when that reads better (a light status fill in the dark theme).
    Q_INVOKABLE QColor onColor(const QColor &fill) const;
    Q_INVOKABLE int gridColumns(int base, qreal width) const;
    Q_INVOKABLE int fitColumns(int max, qreal width, qreal itemWidth) const;

signals:
    void changed();
    void windowWidthChanged();

private:
    BvPalette palette() const { return BvPalette::of(isDark()); }
};

class TextStyles : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Type)
    QML_SINGLETON
    Q_PROPERTY(QFont figure READ figure NOTIFY changed)
    Q_PROPERTY(QFont pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(QFont display READ display NOTIFY changed)
    Q_PROPERTY(QFont code READ code NOTIFY changed)
    Q_PROPERTY(QFont brand READ brand NOTIFY changed)
    Q_PROPERTY(QFont dialogTitle READ dialogTitle NOTIFY changed)
    Q_PROPERTY(QFont headline READ headline NOTIFY changed)
    Q_PROPERTY(QFont tabTitle READ tabTitle NOTIFY changed)
    Q_PROPERTY(QFont appBar READ appBar NOTIFY changed)
    Q_PROPERTY(QFont section READ section NOTIFY changed)
    Q_PROPERTY(QFont title READ title NOTIFY changed)
    Q_PROPERTY(QFont stat READ stat NOTIFY changed)
    Q_PROPERTY(QFont cardTitle READ cardTitle NOTIFY changed)
    Q_PROPERTY(QFont subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QFont button READ button NOTIFY changed)
    Q_PROPERTY(QFont input READ input NOTIFY changed)
    Q_PROPERTY(QFont lead READ lead NOTIFY changed)
    Q_PROPERTY(QFont price READ price NOTIFY changed)
    Q_PROPERTY(QFont label READ label NOTIFY changed)
    Q_PROPERTY(QFont body READ body NOTIFY changed)
    Q_PROPERTY(QFont labelSmall READ labelSmall NOTIFY changed)
    Q_PROPERTY(QFont fieldLabel READ fieldLabel NOTIFY changed)
    Q_PROPERTY(QFont tagline READ tagline NOTIFY changed)
    Q_PROPERTY(QFont bodySmall READ bodySmall NOTIFY changed)
    Q_PROPERTY(QFont captionStrong READ captionStrong NOTIFY changed)
    Q_PROPERTY(QFont hint READ hint NOTIFY changed)
    Q_PROPERTY(QFont caption READ caption NOTIFY changed)
    Q_PROPERTY(QFont badge READ badge NOTIFY changed)
    Q_PROPERTY(QFont overline READ overline NOTIFY changed)
    Q_PROPERTY(QFont chip READ chip NOTIFY changed)
    Q_PROPERTY(QFont statLabel READ statLabel NOTIFY changed)
    Q_PROPERTY(QFont small READ small NOTIFY changed)
    Q_PROPERTY(QFont counter READ counter NOTIFY changed)
    // The theme's own headline and title styles.
    Q_PROPERTY(QFont heading READ heading NOTIFY changed)
    Q_PROPERTY(QFont titleMedium READ titleMedium NOTIFY changed)
    Q_PROPERTY(QFont titleSmall READ titleSmall NOTIFY changed)
    // Server HTML of a lesson: 14.5 px, between body and lead.
    Q_PROPERTY(QFont article READ article NOTIFY changed)
public:
    explicit TextStyles(QObject *parent = nullptr);

    // A large figure standing alone (an average rating).
    QFont figure() const { return style(40, 800, 0); }
    // The title of a detail page (a course).
    QFont pageTitle() const { return style(22, 800, 0); }
    QFont display() const { return style(26, text().headlineSmall.weight(), 0); }
    QFont code() const { return style(26, 800, 8); }
    QFont brand() const { return style(22, text().titleLarge.weight(), -0.4); }
    QFont dialogTitle() const { return style(22, 400, 0); }
    QFont headline() const { return style(20, 800, 0); }
    QFont tabTitle() const { return style(20, 700, 0); }
    QFont appBar() const { return style(19, 700, 0); }
    QFont section() const { return style(19, text().titleLarge.weight(), -0.4); }
    QFont title() const { return style(18, 700, 0); }
    QFont stat() const { return style(18, text().titleLarge.weight(), 0); }
    QFont cardTitle() const { return style(17, 700, 0); }
    QFont subtitle() const { return style(16, 700, 0); }
    QFont button() const { return style(15, 700, 0); }
    QFont input() const { return style(15, 500, 0); }
    QFont lead() const { return style(15, 400, 0); }
    QFont price() const { return style(14, 800, 0); }
    QFont label() const { return style(14, 700, 0); }
    QFont body() const { return style(14, 400, 0); }
    QFont labelSmall() const { return style(13, 700, 0); }
    QFont fieldLabel() const { return style(13, 600, 0); }
    QFont tagline() const { return style(13, 500, 0); }
    QFont bodySmall() const { return style(13, 400, 0); }
    QFont captionStrong() const { return style(12, 700, 0); }
    QFont hint() const { return style(12, 500, 0); }
    QFont caption() const { return style(12, 400, 0); }
    QFont badge() const { return style(11, 800, 0); }
    QFont overline() const { return style(11, 800, 1.2); }
    QFont chip() const { return style(11, 700, 0); }
    QFont statLabel() const { return style(11, 600, 0); }
    QFont small() const { return style(11, 400, 0); }
    QFont counter() const { return style(10, 800, 0); }
    QFont heading() const;
    QFont titleMedium() const;
    QFont titleSmall() const;
    QFont article() const;

    // For text that scales with its component (avatars, stars, brand marks).
    Q_INVOKABLE QFont sized(int pixelSize, int weight = 400, qreal letterSpacing = 0) const
    {
        return style(pixelSize, weight, letterSpacing);
    }

signals:
    void changed();

private:
    static BvTextTheme text();
    static QFont style(int pixelSize, int weight, qreal letterSpacing);
};

} // namespace kp
