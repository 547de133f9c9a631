/*
 * Reads the referral programme reply into an Affiliate, taking the counters from the nested
 * "stats" object and building each listed person with AffiliateReferral::fromJson.
 */
#include "data/models/affiliate.h"

namespace kp {

AffiliateReferral AffiliateReferral::fromJson(const Json &obj)
{
    AffiliateReferral r;
    r.user = lenient::optText(obj, "user");
    r.createdAt = lenient::date(obj, "created_at");
    r.commission = lenient::text(obj, "commission");
    r.status = lenient::text(obj, "status");
    return r;
}

Affiliate Affiliate::fromJson(const Json &obj)
{
    Affiliate a;
    a.joined = lenient::flag(obj, "joined");
    a.commissionRate = lenient::text(obj, "commission_rate");
    a.link = lenient::text(obj, "link");
    a.code = lenient::text(obj, "code");
    const Json &stats = lenient::object(obj, "stats");
    // Counters remain text, with "0" as the fallback. The "referrals" read through this helper is
    // the count inside "stats"; the list of the same name is read from the top level below.
    const auto counter = [&stats](std::string_view key) { return lenient::text(stats, key, QStringLiteral("0")); };
    a.referralCount = counter("referrals");
    a.converted = counter("converted");
    a.earnings = counter("earnings");
    a.pending = counter("pending");
    const Json &referrals = lenient::field(obj, "referrals");
    // Entries are filtered one by one, so a bad entry costs only itself: an object, a number and
    // another object give two referrals, in their original order.
    if (referrals.is_array())
        for (const Json &item : referrals)
            if (item.is_object())
                a.referrals.append(AffiliateReferral::fromJson(item));
    return a;
}

} // namespace kp
