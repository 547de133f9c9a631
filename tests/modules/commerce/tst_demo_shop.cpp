// The demo academy's shop through the real commerce repository: the cart
// with its four kinds of line, the coupon and VAT, the gateways, and the
// checkout by transfer (with the address and a receipt), by card (a hosted
// page) and from the wallet, each creating an order; the orders from before
// and the saved courses; the bundles the home tab lists, and the referral
// programme from joining it.
#include "core/network/api_exception.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/catalog_repository.h"
#include "data/repositories/commerce_repository.h"
#include "data/repositories/social_repository.h"
#include "demo_academy/demo_academy.h"
#include "demo_academy/demo_shop.h"
#include "framework/service_registry.h"
#include "support/demo_session.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <QtTest>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;
using Json = nlohmann::ordered_json;

// Qt Test runs init() before and cleanup() after each test slot, so each starts with a new
// signed-in session. The expected amounts, counts and positions are those of the demo's starting
// data; changing that data means changing them here too.
class TestDemoShop : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::DemoSession> s;
    kp::CommerceRepository shop;

private slots:
    void init()
    {
        s = std::make_unique<kp::test::DemoSession>();
        const kp::SignInResult signedIn = await(kp::AuthRepository().login("demo@kavimplus.app", "demo1234"));
        s->net->signIn(signedIn.token);
    }
    void cleanup() { s.reset(); }

    void cartCouponAndTax()
    {
        const kp::Cart cart = await(shop.cart());
        QStringList types;
        for (const kp::CartItem &item : cart.items)
            types << item.type;
        // Compared as a list, so the order counts too; the membership checks below rely on it
        // being at index 2.
        QCOMPARE(types, (QStringList{"course", "bundle", "membership", "store_product"}));
        QVERIFY(cart.needsShipping);
        QVERIFY(cart.savedShippingAddress);
        QVERIFY(cart.items.at(2).membershipPlan && cart.items.at(2).membershipPlan->allowAutoRenew);
        // Tax is 15% of the goods alone: 1136 × 0.15 = 170.4. The 25 for shipping is not taxed.
        QCOMPARE(cart.subtotal.amount, 1136.0);
        QCOMPARE(cart.shipping.amount, 25.0);
        QCOMPARE(cart.taxRate, 15.0);
        QCOMPARE(cart.tax.amount, 170.4);

        const auto refused = awaitFailure<ApiException>(shop.applyCoupon(QStringLiteral("NOPE")));
        QCOMPARE(refused.statusCode().value_or(0), 422);
        // The code is accepted in lower case and comes back in upper case. The discount is taken
        // before tax: 1136 - 113.6 = 1022.4, and 15% of that is 153.36. With the untaxed shipping
        // the total is 1022.4 + 25 + 153.36 = 1200.76. QCOMPARE allows doubles a small relative
        // tolerance, so binary rounding does not fail these sums.
        const kp::Cart discounted = await(shop.applyCoupon(QStringLiteral("welcome10")));
        QCOMPARE(discounted.couponCode.value_or(QString()), QStringLiteral("WELCOME10"));
        QCOMPARE(discounted.discount.amount, 113.6);
        QCOMPARE(discounted.tax.amount, 153.36);
        QCOMPARE(discounted.total.amount, 1136.0 - 113.6 + 25.0 + 153.36);
        const kp::Cart removed = await(shop.removeItem(discounted.items.first().id));
        QCOMPARE(removed.items.size(), 3);
        QVERIFY(!await(shop.removeCoupon()).couponCode);
    }

    void gateways()
    {
        // The gateways are read by position, so their order matters: the wallet is at index 1, and
        // the one asking for a receipt is at index 2.
        const QList<kp::Gateway> list = await(shop.gateways());
        QCOMPARE(list.size(), 3);
        const kp::Cart cart = await(shop.cart());
        QVERIFY(!list.at(1).covers(cart.total.amount)); // the wallet covers small totals only
        QVERIFY(list.at(2).receiptRequired);
        QVERIFY(!list.at(2).instructionsText().isEmpty());
    }

    void transferWithAddressAndReceipt()
    {
        // Without the address the checkout names its fields.
        const auto missing = awaitFailure<ApiException>(shop.checkout(QStringLiteral("stripe"), std::nullopt));
        // The field is named by its dotted path, and errors() is tested before it is dereferenced.
        QVERIFY(missing.errors() && missing.errors()->contains("shipping.city"));

        // The directory is deleted with this object, so it has to outlive the checkout that is
        // given the receipt's path.
        QTemporaryDir dir;
        const QString receipt = dir.filePath(QStringLiteral("receipt.jpg"));
        QFile file(receipt);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("JPEG");
        // Closing flushes the bytes to disk before the checkout is given the path.
        file.close();
        const Json address = {{"name", "Sara"}, {"phone", "+966500"}, {"address", "King Fahd Rd"}, {"city", "Riyadh"}};
        kp::CheckoutOptions options;
        options.reference = QStringLiteral("TX-4471");
        // The address is complete now, so the receipt is what is still missing. The refusal must
        // leave the cart as it was, because the same checkout succeeds below once proofPath is
        // set.
        const auto noReceipt = awaitFailure<ApiException>(shop.checkout(QStringLiteral("manual"), address, options));
        QCOMPARE(noReceipt.statusCode().value_or(0), 422);
        options.proofPath = receipt;
        const kp::CheckoutResult result = await(shop.checkout(QStringLiteral("manual"), address, options));
        QCOMPARE(result.status, QStringLiteral("pending"));
        QVERIFY(result.order && result.order->awaitingConfirmation());
        QCOMPARE(result.order->shippingAddress->city, QStringLiteral("Riyadh"));
        // The cart is emptied as soon as the order exists, although its payment is still pending.
        QVERIFY(await(shop.cart()).items.isEmpty());
    }

    void cardThenWallet()
    {
        // The printed book alone: the wallet covers it.
        kp::Cart cart = await(shop.cart());
        // The loop runs over a copy, because each removal assigns a new cart and would replace the
        // list being walked.
        const QList<kp::CartItem> lines = cart.items;
        for (const kp::CartItem &item : lines)
            if (!item.isStoreProduct())
                cart = await(shop.removeItem(item.id));
        // The same gateway does not cover the full starting cart, as gateways() checks.
        QVERIFY(await(shop.gateways()).at(1).covers(cart.total.amount));
        const Json address = {{"name", "Sara"}, {"phone", "+966500"}, {"address", "King Fahd Rd"}, {"city", "Riyadh"}};
        // A wallet payment settles within the checkout call: the order is already paid, with no
        // redirect or later confirmation.
        const kp::CheckoutResult paid = await(shop.checkout(QStringLiteral("wallet"), address));
        QCOMPARE(paid.status, QStringLiteral("completed"));
        QCOMPARE(paid.order->paymentStatus, QStringLiteral("paid"));

        // A course put back in the cart goes to the hosted card page.
        await(shop.addCourse(101));
        // No address is needed here: the wallet checkout took the book, and a course alone has
        // nothing to ship.
        const kp::CheckoutResult card = await(shop.checkout(QStringLiteral("stripe"), std::nullopt));
        QVERIFY(card.needsRedirect());
        QVERIFY(card.paymentId);
        // The expected page is built from the payment's id, and the status is read straight from
        // the demo's own state. It is still pending because nobody has paid on that page.
        QCOMPARE(*card.redirectUrl, kp::academy::demoGatewayPage(*s->net->server, *card.paymentId));
        QCOMPARE(kp::academy::demoShop().payments.at(*card.paymentId).status, std::string("pending"));
    }

    // The orders from before: one in every payment state, the printed items
    // in their delivery states, an invoice that is a PDF.
    void ordersFromBefore()
    {
        const kp::Paged<kp::Order> orders = await(shop.orders());
        QSet<QString> states;
        QSet<QString> deliveries;
        QString invoice;
        for (const kp::Order &o : orders.items) {
            // paidCurrency is optional and is tested before it is dereferenced; an order without
            // it does not count as paid elsewhere.
            if (o.paymentStatus == QLatin1String("paid") && o.paidCurrency && *o.paidCurrency != o.baseCurrency)
                states << "paid elsewhere";
            // The state counts only together with its detail, so a failed order that lost its
            // reject reason would leave the set one short. The payer reference below works the
            // same way.
            if (o.canPayAgain() && o.rejectReason())
                states << "failed with a reason";
            if (o.awaitingConfirmation() && o.payerReference())
                states << "awaiting staff";
            if (o.awaitingGatewayConfirmation())
                states << "awaiting the gateway";
            // A printed item without a status adds an empty string, which the comparison below
            // rejects.
            for (const kp::OrderItem &item : o.items)
                if (item.hasStoreProduct())
                    deliveries << item.fulfillmentStatus.value_or(QString());
            // If several orders have both an address and an invoice, the last one is used.
            if (o.shippingAddress && o.invoiceUrl)
                invoice = *o.invoiceUrl;
        }
        QCOMPARE(states,
                 (QSet<QString>{"paid elsewhere", "failed with a reason", "awaiting staff", "awaiting the gateway"}));
        QCOMPARE(deliveries, (QSet<QString>{"delivered", "shipped", "processing"}));
        QVERIFY(!invoice.isEmpty());
        // A plain manager without the session's token, so the invoice's address has to work by
        // itself.
        QNetworkAccessManager net;
        std::unique_ptr<QNetworkReply> reply(net.get(QNetworkRequest(QUrl(invoice))));
        QVERIFY(QTest::qWaitFor([&] { return reply->isFinished(); }, 10000));
        QVERIFY(reply->readAll().startsWith("%PDF"));
    }

    // The saved courses, and the bootstrap's count following a removal.
    void wishlistAndItsCount()
    {
        const QList<kp::Course> saved = await(shop.wishlist());
        QCOMPARE(saved.size(), 4);
        // The count comes from a different request than the list, so both are checked before and
        // after the removal.
        QCOMPARE(await(kp::AuthRepository().bootstrap())["wishlist_count"].get<int>(), 4);
        // The toggle answers whether the course is saved afterwards, so false means it was
        // removed.
        QVERIFY(!await(shop.toggleWishlist(saved.first().id)));
        QCOMPARE(await(shop.wishlist()).size(), 3);
        QCOMPARE(await(kp::AuthRepository().bootstrap())["wishlist_count"].get<int>(), 3);
    }

    // Three plans, one featured, each one a home tap can put in the cart;
    // the learner's annual membership and its automatic renewal, kept.
    void membershipPlansAndRenewal()
    {
        const Json plans = await(kp::CatalogRepository().membershipPlans());
        QStringList slugs;
        int featured = 0;
        for (const Json &plan : plans["plans"]) {
            slugs << QString::fromStdString(plan.value("slug", ""));
            featured += plan.value("is_featured", false) ? 1 : 0;
        }
        QCOMPARE(slugs, (QStringList{"monthly", "yearly", "annual"}));
        QCOMPARE(featured, 1);
        // The learner's current plan is the third in the list, the annual one, matched by id.
        QCOMPARE(plans["current"]["plan"]["id"].get<long long>(), plans["plans"][2]["id"].get<long long>());
        for (const kp::HomeSection &section : await(kp::CatalogRepository().home())) {
            if (section.type != QLatin1String("membership"))
                continue;
            // A home item without a slug reads as an empty string, which is not among the plans,
            // and its JSON is printed on failure.
            for (const Json &item : section.items)
                QVERIFY2(slugs.contains(QString::fromStdString(item.value("slug", ""))), item.dump().c_str());
        }
        await(shop.addMembership(QStringLiteral("yearly")));

        const std::optional<kp::MyMembership> mine = await(shop.membership());
        QVERIFY(mine && mine->canAutoRenew && mine->autoRenew && mine->renewUrl && mine->endsAt);
        QCOMPARE(mine->planName(), QStringLiteral("العضوية السنوية"));
        // The change is checked twice, in the call's own answer and in a fresh read, so an answer
        // that was not stored would fail.
        QVERIFY(!await(shop.setMembershipAutoRenew(mine->id, false))->autoRenew);
        QVERIFY(!await(shop.membership())->autoRenew);
        // With automatic renewal off, the learner is offered to renew by hand.
        QVERIFY(await(shop.membership())->showRenewNow());
        // Set directly in the demo's state, after which switching renewal back on must report the
        // membership as past due.
        kp::academy::demoShop().membershipPastDue = true;
        QVERIFY(await(shop.setMembershipAutoRenew(mine->id, true))->pastDue);
    }

    // Each bundle of the home tab opens and goes in the cart; a saving, a
    // free bundle and a course the learner owns among them.
    void bundlesFromHome()
    {
        QStringList home;
        for (const kp::HomeSection &section : await(kp::CatalogRepository().home()))
            if (section.type == QLatin1String("bundles"))
                for (const Json &item : section.items)
                    home << QString::fromStdString(item.value("slug", ""));
        QStringList listed;
        for (const kp::Bundle &b : await(kp::CatalogRepository().bundles()))
            listed << b.slug;
        QCOMPARE(home, (QStringList{"financial-analyst", "vat-zakat-pack", "excel-pack"}));
        // Both lists must agree in order as well as in content.
        QCOMPARE(listed, home);
        // Each flag is gathered over all the bundles, so no single one has to show every case.
        bool saving = false, free = false, owned = false;
        for (const QString &slug : home) {
            const kp::Bundle b = await(kp::CatalogRepository().bundle(slug));
            QCOMPARE(b.slug, slug);
            QCOMPARE(b.courses.size(), b.coursesCount);
            // A saving needs both a percentage above zero and a price below the courses' list
            // total.
            saving = saving || (b.savingPercent > 0 && b.price.amount < b.listTotal.amount);
            free = free || b.price.isFree();
            owned = owned || !b.ownedCourseIds.isEmpty();
            QCOMPARE(b.inCart, slug == QLatin1String("financial-analyst")); // the cart holds it from the start
            // For the first bundle this is a second add of something already in the cart; it must
            // still be there afterwards.
            await(shop.addBundle(b.id));
            QVERIFY(await(kp::CatalogRepository().bundle(slug)).inCart);
        }
        QVERIFY(saving && free && owned);
    }

    // Not in the programme until "Join"; then the link, counters and referrals.
    void affiliateAfterJoining()
    {
        kp::SocialRepository social;
        const Json before = await(social.affiliate());
        // The fallback is the opposite of the expected value, here and after joining, so a missing
        // "joined" key fails instead of passing unnoticed.
        QCOMPARE(before.value("joined", true), false);
        QVERIFY(!before.contains("link"));
        await(social.joinAffiliate());
        const Json after = await(social.affiliate());
        QCOMPARE(after.value("joined", false), true);
        // A missing link falls back to an empty string and fails just like an empty one.
        QVERIFY(!after.value("link", "").empty());
        QCOMPARE(after["stats"].size(), 4u);
        QCOMPARE(after["referrals"].size(), 4u);
    }
};

// Supplies main() with an application object, which the network calls need for their event loop.
// The moc include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDemoShop)
#include "tst_demo_shop.moc"
