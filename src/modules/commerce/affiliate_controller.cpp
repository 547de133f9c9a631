/*
 * Loads the affiliate record, lets the user join, and offers the link for copying or sharing.
 * Joining does not edit the record locally: it asks the server and then runs the same load as the
 * screen's start, so the joined state comes from what was read.
 */
#include "modules/commerce/affiliate_controller.h"

#include "core/widgets/ui.h"
#include "framework/translation_table.h"

namespace kp {

Controller *makeAffiliateController(const Route &)
{
    return new AffiliateController;
}

AffiliateController::AffiliateController(QObject *parent) : Controller(parent)
{
    m_load.forward(this, &AffiliateController::loadingChanged, &AffiliateController::errorChanged);
}

void AffiliateController::onInit()
{
    launch(load());
}

QCoro::Task<> AffiliateController::load()
{
    // Each load draws its own ticket and gives it to both guard and runLoad, tying the reply and
    // the load state to the same run.
    const Generation::Ticket ticket = m_generation.next();
    auto fetch = [this, ticket]() -> QCoro::Task<> {
        const Json record = co_await kp::guard(this, ticket, m_repository.affiliate());
        m_affiliate = Affiliate::fromJson(record);
        emit affiliateChanged();
    };
    co_await runLoad(m_load, ticket, std::move(fetch));
}

QCoro::Task<> AffiliateController::runJoin()
{
    if (m_joining)
        co_return;
    auto ask = [this]() -> QCoro::Task<> {
        // If this throws, neither the reload nor the welcome runs.
        co_await kp::guard(this, m_repository.joinAffiliate());
        // The welcome comes once the joined view is there to greet.
        co_await load();
        showToast(kp::tr(QStringLiteral("Welcome to the affiliate program!")));
    };
    co_await runAction(flag(m_joining, &AffiliateController::joiningChanged), std::move(ask));
}

void AffiliateController::copyLink() const
{
    Ui::copy(m_affiliate ? m_affiliate->link : QString(), kp::tr(QStringLiteral("Link copied")));
}

void AffiliateController::shareLink() const
{
    const QString link = m_affiliate ? m_affiliate->link : QString();
    Ui::share(kp::tr(QStringLiteral("Learn with me! @link"), {{QStringLiteral("link"), link}}));
}

QString AffiliateController::statusLabel(const QString &status)
{
    if (status.isEmpty())
        return {};
    // "PENDING" and "pending" both become "Pending", which is the key looked up for translation.
    const QString word = status.left(1).toUpper() + status.mid(1).toLower();
    return kp::tr(word);
}

bool AffiliateController::isSettled(const QString &status)
{
    // Compared case-sensitively, unlike the label: "paid" is settled, "Paid" is not.
    return status == QLatin1String("approved") || status == QLatin1String("paid");
}

} // namespace kp
