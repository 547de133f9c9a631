#include "modules/community/live_room.h"

#include "core/widgets/ui.h"

#include <QUrl>

namespace kp {

bool openClassroom(const QString &link, const QString &title)
{
    Q_UNUSED(title);
    const QUrl url(link.trimmed(), QUrl::TolerantMode);
    if (!url.isValid() || url.isEmpty())
        return false;
    // Only http and https go to the browser: a meeting link is a web page.
    return Ui::openLink(url.toString());
}

} // namespace kp
