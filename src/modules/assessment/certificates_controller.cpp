/*
 * Lists the learner's certificates and acts on one of them by its row. The constructor hands
 * m_items to the base class, and readFirst() fills it with the whole reply. Row actions go through
 * at(), so a row outside the list does nothing. Viewing waits for the HTML and opens the web
 * screen only when it has arrived.
 */
#include "modules/assessment/certificates_controller.h"

#include "core/network/api_exception.h"
#include "core/widgets/ui.h"
#include "data/models/json_readers.h"
#include "framework/router.h"
#include "framework/translation_table.h"

namespace kp {

Controller *makeCertificatesController(const Route &)
{
    return new CertificatesController;
}

CertificatesController::CertificatesController(QObject *parent) : PagedListController(parent)
{
    // Done in the body because m_items is a member of this class and does not exist yet while the
    // base constructor runs.
    pageList(m_items);
}

QCoro::Task<> CertificatesController::readFirst(Generation::Ticket ticket)
{
    // The rows are replaced only after the reply is in, so a read that throws leaves the list as
    // it was.
    QList<Certificate> items = co_await kp::guard(this, ticket, m_repository.certificates());
    m_items.reset(std::move(items));
}

// The pointer leads into the model's rows and may dangle after the next reset, so it must not be
// kept across a wait; viewCertificate() takes its certificate by value.
const Certificate *CertificatesController::at(int row) const
{
    return row >= 0 && row < m_items.count() ? &m_items.at(row) : nullptr;
}

QString CertificatesController::courseTitle(const Certificate &certificate)
{
    return certificate.course ? lenient::text(lenient::field(*certificate.course, "title")) : QString();
}

QString CertificatesController::courseTitle(int row) const
{
    const Certificate *c = at(row);
    return c ? courseTitle(*c) : QString();
}

QString CertificatesController::shareText(const Certificate &certificate)
{
    return kp::tr(
        QStringLiteral("I earned a certificate for \"@course\"! Verify: @url"),
        {{QStringLiteral("course"), courseTitle(certificate)}, {QStringLiteral("url"), certificate.verifyUrlText()}});
}

void CertificatesController::view(int row)
{
    if (const Certificate *c = at(row))
        launch(viewCertificate(*c));
}

QCoro::Task<> CertificatesController::viewCertificate(Certificate certificate)
{
    // The server's own message, not the first field error.
    auto refused = [this](const ApiException &e) { showToast(e.message(), true); };
    // Only the id is captured, as the request needs nothing else.
    auto fetch = [this, id = certificate.id]() -> QCoro::Task<QString> {
        co_return co_await kp::guard(this, m_repository.certificateHtml(id));
    };
    // The empty Flag means that no property of this controller shows the request as running. A
    // refusal has been toasted by the handler, so a missing result just ends the action.
    const std::optional<QString> html = co_await runAction(Flag{}, std::move(fetch), std::move(refused));
    if (!html)
        co_return;
    // Asked for only after the wait, since the screen may have changed meanwhile; when it is null
    // nothing opens.
    if (Router *r = routerIfCurrent())
        r->open(QStringLiteral("/webview"),
                QVariantMap{{QStringLiteral("html"), *html},
                            {QStringLiteral("title"), kp::tr(QStringLiteral("Certificate @number"),
                                                             {{QStringLiteral("number"), certificate.number}})}});
}

void CertificatesController::share(int row) const
{
    if (const Certificate *c = at(row))
        Ui::share(shareText(*c));
}

void CertificatesController::addToLinkedIn(int row) const
{
    // A link that does not open is not reported.
    if (const Certificate *c = at(row); c && c->linkedinUrl)
        Ui::openLink(*c->linkedinUrl);
}

} // namespace kp
