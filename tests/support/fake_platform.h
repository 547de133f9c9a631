#pragma once
// Stand-ins for the platform's browser launcher, share sheet and file picker
// in tests: they record what they were asked, and the launcher keeps the
// platform's rules of what may open unless told otherwise.
#include "platform/file_selector.h"
#include "platform/share.h"
#include "platform/url_launcher.h"

#include <QStringList>
#include <QUrl>

namespace kp::test {

class FakeLauncher : public kp::UrlLauncher {
public:
    using kp::UrlLauncher::UrlLauncher;
    bool launch(const QUrl &url, Allow allow) override
    {
        asked << url.toString();
        if (refuses || (followsRules && !isLaunchable(url, allow)))
            return false;
        opened << url.toString();
        return true;
    }
    QStringList asked;        // everything it was asked to open
    QStringList opened;       // what it took
    bool refuses = false;     // as a desktop without a browser
    bool followsRules = true; // false: takes whatever it is asked
};

class FakeSharer : public kp::Sharer {
public:
    using kp::Sharer::Sharer;
    bool shareText(const QString &text, const QString &) override
    {
        shared << text;
        return true;
    }
    bool copiesToClipboard() const override { return true; }
    QStringList shared;
};

// Answers the file picker with a fixed path (empty: cancelled).
// No Q_OBJECT: found through its base's meta-object all the same.
class FakePicker : public kp::FileSelector {
public:
    using kp::FileSelector::FileSelector;
    QCoro::Task<QString> pickFile(QString, QStringList nameFilters) override
    {
        ++asked;
        filters = nameFilters;
        co_return answer;
    }
    QString answer;
    QStringList filters; // the last ask's
    int asked = 0;
};

} // namespace kp::test
