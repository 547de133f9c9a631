// The demo academy's store through the real store repository: 30 products
// over two pages in four types with their chips, the filters and the search,
// one product with its gallery, a free eBook claimed into the library, a
// printed book into the cart in the quantity asked, and the refusals of an
// item out of stock and of more than the stock.
#include "core/network/api_exception.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/commerce_repository.h"
#include "data/repositories/store_repository.h"
#include "demo_academy/demo_academy.h"
#include "framework/service_registry.h"
#include "support/demo_session.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

#include <set>

using kp::ApiException;
using kp::test::await;
using kp::test::awaitFailure;

// Each test runs in a session of its own: init logs in through the auth repository and hands the
// token to the session's network, the test then calls the repositories, and cleanup drops the
// session. The store repository is built once with the test object, before the first session
// exists, and serves every test.
class TestDemoStore : public QObject {
    Q_OBJECT
    std::unique_ptr<kp::test::DemoSession> s;
    kp::StoreRepository store;

private slots:
    void init()
    {
        // The session has to stand before the login, and its net member receives the token below.
        s = std::make_unique<kp::test::DemoSession>();
        const kp::SignInResult signedIn = await(kp::AuthRepository().login("demo@kavimplus.app", "demo1234"));
        // The login hands its token back in the result and the test passes it on; the claim and
        // the cart belong to the signed-in learner.
        s->net->signIn(signedIn.token);
    }
    // Ends the old session before init builds the next one. The assignment in init alone would
    // construct the new session while the old one was still alive.
    void cleanup() { s.reset(); }

    void catalogue()
    {
        const kp::Paged<kp::StoreProduct> first = await(store.products(1));
        QCOMPARE(first.items.size(), 15);
        QCOMPARE(first.pagination.lastPage, 2);
        QCOMPARE(first.pagination.total, 30);
        QCOMPARE(first.raw["types"].size(), 4u);
        const kp::Paged<kp::StoreProduct> second = await(store.products(2));
        // Sets drop repeats, so 30 slugs at the end prove that the second page repeats nothing
        // from the first: one product on both pages would leave 29.
        std::set<QString> types, slugs;
        bool discounted = false, free = false, out = false;
        for (const auto *page : {&first, &second})
            for (const kp::StoreProduct &p : page->items) {
                types.insert(p.type);
                slugs.insert(p.slug);
                // The flag alone is not enough: the full price must also be above the current one,
                // on at least one product of either page.
                discounted |= p.hasDiscount && p.price.amount > p.currentPrice.amount;
                free |= p.isFree;
                out |= !p.inStock;
            }
        QCOMPARE(slugs.size(), 30u);
        // The set is sorted, so the order of the catalogue does not matter. The extra parentheses
        // keep the commas of the list from splitting the macro's arguments.
        QCOMPARE(types, (std::set<QString>{"book", "design_asset", "ebook", "template"}));
        QVERIFY(discounted && free && out);

        const auto printed = await(store.products(1, {}, QStringLiteral("book")));
        // Checked before the loop, which would pass without a single comparison on an empty page.
        QVERIFY(!printed.items.isEmpty());
        for (const kp::StoreProduct &p : printed.items)
            QVERIFY(p.isPhysical && p.shippingFee);
        for (const kp::StoreProduct &p : await(store.products(1, {}, {}, {}, QStringLiteral("free"))).items)
            QCOMPARE(p.priceLabel(), QStringLiteral("Free"));
        const auto found = await(store.products(1, QStringLiteral("zakat")));
        QCOMPARE(found.items.size(), 2);
    }

    void productWithGallery()
    {
        const kp::StoreProduct p = await(store.product(QStringLiteral("accounting-principles-print")));
        QVERIFY(p.isPhysical && p.inStock);
        QCOMPARE(p.images().size(), 3);
        // A product without a stock figure reads as 0 and fails here, as maxQuantity must be above
        // 1 and within the stock.
        QVERIFY(p.stock.value_or(0) >= p.maxQuantity && p.maxQuantity > 1);
        QCOMPARE(p.shippingFee->amount, 25.0);
        // The pictures are drawn for the demo.
        QNetworkAccessManager web;
        // The caller owns the reply. Declared after the manager, it is destroyed before it.
        std::unique_ptr<QNetworkReply> picture(web.get(QNetworkRequest(QUrl(p.images().at(1)))));
        QVERIFY(QTest::qWaitFor([&] { return picture->isFinished(); }, 10000));
        // Bytes that are no picture give a null image of width 0, so an error page sent in place
        // of the picture fails here.
        QVERIFY(QImage::fromData(picture->readAll()).width() > 0);
    }

    void claimAndCart()
    {
        const kp::StoreProduct guide = await(store.product(QStringLiteral("vat-quick-guide")));
        QVERIFY(!guide.owned && guide.previewUrl);
        // A free item goes through the same call as a paid one; the claimed flag in the result
        // tells the two outcomes apart.
        const kp::StoreCartResult claimed = await(store.addToCart(guide.id));
        QVERIFY(claimed.claimed);
        QVERIFY(claimed.message);
        // Read again from the store, since the guide fetched above is a copy from before the
        // claim.
        QVERIFY(await(store.product(QStringLiteral("vat-quick-guide"))).owned);

        const kp::StoreProduct book = await(store.product(QStringLiteral("excel-for-accountants-print")));
        // The cart need not start empty, so the count is compared with this one. It counts lines
        // and not copies: two copies of one book raise it by 1, and the quantity stands on the
        // line itself.
        const int before = int(await(kp::CommerceRepository().cart()).items.size());
        const kp::StoreCartResult added = await(store.addToCart(book.id, 2));
        QVERIFY(!added.claimed);
        QCOMPARE(added.count, before + 1);
        const kp::Cart cart = await(kp::CommerceRepository().cart());
        QCOMPARE(cart.items.last().quantity, 2);
        QVERIFY(cart.needsShipping);
        QVERIFY(await(store.product(QStringLiteral("excel-for-accountants-print"))).inCart);

        // One copy past the limit is the smallest quantity that must be refused. A failure that
        // carries no status would compare as 0.
        const auto tooMany = awaitFailure<ApiException>(store.addToCart(book.id, book.maxQuantity + 1));
        QCOMPARE(tooMany.statusCode().value_or(0), 422);
        const kp::StoreProduct gone = await(store.product(QStringLiteral("zakat-tax-handbook-print")));
        QVERIFY(!gone.inStock);
        // A single copy, so the refusal is about the empty stock and not the quantity; it has its
        // own status, 409 against the 422 above.
        const auto out = awaitFailure<ApiException>(store.addToCart(gone.id, 1));
        QCOMPARE(out.statusCode().value_or(0), 409);
    }
};

QTEST_MAIN(TestDemoStore)
#include "tst_demo_store.moc"
