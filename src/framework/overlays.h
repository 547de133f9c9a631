#pragma once
// Things drawn over the routes: toasts, dialogs and bottom sheets, drawn by
// OverlayHost.qml. Every request names who asks (`from`, usually a
// controller); a request from a controller whose route is not the current one
// is dropped, and an open dialog or sheet whose requester stops being current
// is dismissed, so a late reply never pops up over another screen. A null
// `from` is always shown.
//
// One toast at a time: a new toast replaces the one shown; each hides after
// toastMilliseconds. Dialogs and sheets queue and show one at a time.
#include "framework/export.h"
#include "framework/lifetime.h"
#include "framework/toast.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QUrl>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <deque>
#include <functional>
#include <optional>

namespace kp {

class Router;

class KP_FRAMEWORK_EXPORT Overlays : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool toastVisible READ isToastVisible NOTIFY toastChanged)
    // A toast's heading line; empty for a plain toast.
    Q_PROPERTY(QString toastTitle READ toastTitle NOTIFY toastChanged)
    Q_PROPERTY(QString toastText READ toastText NOTIFY toastChanged)
    Q_PROPERTY(bool toastError READ isToastError NOTIFY toastChanged)
    // Counts shown toasts, so the host restarts its animation for a new one.
    Q_PROPERTY(int toastSerial READ toastSerial NOTIFY toastChanged)
    // How far above the window's bottom a toast stands: the bars showing
    // at the bottom of the screen (see ToastArea).
    Q_PROPERTY(qreal toastBottomInset READ toastBottomInset NOTIFY toastBottomInsetChanged)
    // The request on screen: {id, kind: "dialog" | "sheet" | "text", ...}, or empty.
    //   dialog: title, text, buttons (list of texts); for a button with
    //           work, busyButton (its index) and, while the work runs, busy
    //   sheet:  component (url), properties (map)
    //   text:   title, initial
    Q_PROPERTY(QVariantMap modal READ modal NOTIFY modalChanged)
public:
    static constexpr int toastMilliseconds = 3000;

    explicit Overlays(Router *router = nullptr, QObject *parent = nullptr);
    ~Overlays() override;

    Router *router() const { return m_router; }
    void setRouter(Router *router);

    // `text` is already translated.
    Q_INVOKABLE void showToast(const QString &text, bool isError = false, QObject *from = nullptr);
    // A toast with a heading above its text (a notice the user must not
    // mistake for a passing confirmation); both already translated.
    Q_INVOKABLE void showNotice(const QString &title, const QString &text, bool isError = false,
                                QObject *from = nullptr);
    Q_INVOKABLE void hideToast();

    // The index of the pressed button; -1 when dismissed or dropped.
    QCoro::Task<int> dialog(const QString &title, const QString &text, const QStringList &buttons,
                            QObject *from = nullptr);
    // As above, but pressing `busyButton` runs `work` with the dialog still
    // up: that button shows it is busy and nothing closes the dialog until
    // the work ends (a failure of it is logged). Then answers `busyButton`.
    QCoro::Task<int> dialog(const QString &title, const QString &text, const QStringList &buttons, int busyButton,
                            std::function<QCoro::Task<>()> work, QObject *from = nullptr);
    // A QML component shown in a bottom sheet with `properties`; it ends the
    // sheet by emitting `done(var result)` if it declares that signal. The
    // result, or null when dismissed or dropped.
    QCoro::Task<QVariant> bottomSheet(const QUrl &component, const QVariantMap &properties = {},
                                      QObject *from = nullptr);
    // A sheet editing one text: the trimmed new text, or none when the sheet
    // is dismissed, or the text is emptied or unchanged (see editedText).
    QCoro::Task<std::optional<QString>> editText(const QString &initial, const QString &title, QObject *from = nullptr);
    static std::optional<QString> editedText(const QString &initial, const QString &typed);

    bool isToastVisible() const { return m_toastVisible; }
    QString toastTitle() const { return m_toastTitle; }
    QString toastText() const { return m_toastText; }
    bool isToastError() const { return m_toastError; }
    int toastSerial() const { return m_toastSerial; }
    qreal toastBottomInset() const;
    QVariantMap modal() const;
    int pendingCount() const { return int(m_modals.size()); }

    // --- the host's side
    Q_INVOKABLE void answerDialog(int id, int choice);
    Q_INVOKABLE void finishSheet(int id, const QVariant &result);
    Q_INVOKABLE void finishTextEdit(int id, const QString &typed, bool saved);
    // Dismisses whatever modal `id` is (back key, outside tap).
    Q_INVOKABLE void dismiss(int id);

signals:
    void toastChanged();
    void toastBottomInsetChanged();
    void modalChanged();

private:
    struct Modal {
        int id = 0;
        QVariantMap description;
        QPointer<QObject> from;
        bool hasFrom = false;
        Deferred<QVariant> result;
        int busyButton = -1;
        std::function<QCoro::Task<>()> work;
        bool busy = false;
    };

    bool accepts(const QObject *from) const;
    QCoro::Task<QVariant> enqueue(QVariantMap description, QObject *from, int busyButton = -1,
                                  std::function<QCoro::Task<>()> work = {});
    QCoro::Task<> runWork(int id, int choice, std::function<QCoro::Task<>()> work);
    void finish(int id, const QVariant &result);
    void dropStale();

    QPointer<Router> m_router;
    QMetaObject::Connection m_routerConnection;
    QTimer m_toastTimer;
    bool m_toastVisible = false;
    QString m_toastTitle;
    QString m_toastText;
    bool m_toastError = false;
    int m_toastSerial = 0;
    std::deque<Modal> m_modals;
    int m_nextId = 1;
};

} // namespace kp
