// The demo academy's courses walked as a new learner would through the
// course screen's controller: enrol in the free course, put a paid one in
// the cart, buy now, the wishlist, a question, a preview lesson; each
// server-side change is still there when the course loads again.
#include "course_fixture.h"

#include "data/models/quiz.h"
#include "data/repositories/auth_repository.h"
#include "data/repositories/catalog_repository.h"
#include "data/repositories/commerce_repository.h"
#include "data/repositories/learning_repository.h"
#include "demo_academy/demo_academy.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

using namespace course_test;
using kp::academy::DemoAcademy;
using kp::test::await;

class TestDemoCourses : public QObject {
    Q_OBJECT

    // The demo academy on the fixture's server, the demo learner signed in.
    struct Demo {
        Fixture f{false};
        DemoAcademy academy{f.server()};
        Demo()
        {
            kp::AuthRepository repository;
            await(f.auth->signIn(await(repository.login(QString::fromLatin1(DemoAcademy::kDemoEmail),
                                                        QString::fromLatin1(DemoAcademy::kDemoPassword)))));
        }
        kp::CourseController *open(const char *slug)
        {
            auto *c = f.open(QVariant(QString::fromLatin1(slug)));
            return c && Fixture::waitFor([c] { return c->hasCourse(); }) ? c : nullptr;
        }
        void leave()
        {
            while (f.router->depth() > 1)
                f.router->back();
        }
    };

private slots:
    // Every quiz a course or the player lists runs as listed: its title, its
    // questions and its minutes, in both languages.
    void listedQuizzesRunAsListed_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << "ar";
        QTest::newRow("en") << "en";
    }
    void listedQuizzesRunAsListed()
    {
        QFETCH(QString, language);
        Demo d;
        await(d.f.storage->setLocale(language));
        const kp::CatalogRepository catalog;
        const kp::LearningRepository learning;
        QList<kp::QuizStub> listed;
        for (const char *slug : {"financial-accounting-101", "cma-part-1-test-series", "cost-accounting"})
            listed << await(catalog.course(QString::fromLatin1(slug))).quizzes;
        const Json player = await(learning.player(104));
        for (const Json &quiz : player.at("quizzes"))
            listed << kp::QuizStub::fromJson(quiz);
        QVERIFY(!listed.isEmpty());
        for (const kp::QuizStub &stub : listed) {
            std::optional<kp::Quiz> quiz;
            try {
                quiz = await(learning.quiz(stub.id));
            } catch (const std::exception &e) {
                QFAIL(qPrintable(
                    QStringLiteral("quiz %1 does not open: %2").arg(stub.id).arg(QString::fromUtf8(e.what()))));
            }
            QCOMPARE(quiz->title, stub.title);
            QCOMPARE(quiz->questions.size(), stub.questionsCount);
            QCOMPARE(qint64(quiz->duration), stub.durationMinutes);
        }
    }

    // Every course the catalogue lists opens, with the figures of its card.
    void everyListedCourseOpens()
    {
        Demo d;
        const kp::CatalogRepository catalog;
        QList<kp::Course> cards;
        for (int page = 1;; ++page) {
            const auto one = await(catalog.courses(Json{{"page", page}}));
            cards << one.items;
            if (one.items.isEmpty() || !one.pagination.hasMore())
                break;
        }
        QCOMPARE(cards.size(), 42);
        for (const kp::Course &card : cards) {
            std::optional<kp::CourseDetail> course;
            try {
                course = await(catalog.course(card.slug));
            } catch (const std::exception &e) {
                QFAIL(qPrintable(card.slug + QStringLiteral(" does not open: ") + QString::fromUtf8(e.what())));
            }
            QCOMPARE(course->id, card.id);
            QCOMPARE(course->title, card.title);
            QCOMPARE(course->totalLessons, card.totalLessons);
            QCOMPARE(course->totalDuration, card.totalDuration);
            qint64 lessons = 0;
            for (const kp::Section &section : course->sections)
                lessons += section.lessons.size();
            QCOMPARE(lessons, course->totalLessons);
        }
    }

    // The course and its player count the same sections, lessons and quizzes.
    void courseAgreesWithItsPlayer()
    {
        Demo d;
        const kp::CourseDetail course = await(kp::CatalogRepository().course(QStringLiteral("cost-accounting")));
        const Json player = await(kp::LearningRepository().player(course.id));
        QCOMPARE(course.sections.size(), qsizetype(player.at("sections").size()));
        for (qsizetype i = 0; i < course.sections.size(); ++i) {
            QList<qint64> shown;
            for (const kp::Lesson &lesson : course.sections.at(i).lessons)
                shown << lesson.id;
            QList<qint64> played;
            for (const Json &lesson : player.at("sections").at(i).at("lessons"))
                played << lesson.at("id").get<qint64>();
            QCOMPARE(shown, played);
        }
        QCOMPARE(course.totalLessons, player.at("total_lessons").get<qint64>());
        QList<qint64> courseQuizzes;
        for (const kp::QuizStub &quiz : course.quizzes)
            courseQuizzes << quiz.id;
        QList<qint64> playerQuizzes;
        for (const Json &quiz : player.at("quizzes"))
            playerQuizzes << quiz.at("id").get<qint64>();
        QCOMPARE(courseQuizzes, playerQuizzes);
    }

    void freeCourseStaysEnrolled()
    {
        Demo d;
        auto *c = d.open("excel-for-accountants");
        QVERIFY(c);
        QCOMPARE(c->actionMode(), QStringLiteral("free"));
        kp::test::await(c->primaryAction());
        QCOMPARE(d.f.overlays->toastText(), QStringLiteral("Enrolled! Start learning now."));
        QCOMPARE(d.f.router->currentPath(), QStringLiteral("/player"));
        QCOMPARE(d.f.router->currentArguments(), QVariant::fromValue(qint64(102)));
        d.leave();
        auto *again = d.open("excel-for-accountants");
        QVERIFY(again);
        QVERIFY(again->isEnrolled());
        QCOMPARE(again->actionMode(), QStringLiteral("learn"));
    }

    void cartAndWishlistKeepTheirState()
    {
        Demo d;
        auto *c = d.open("vat-in-saudi-arabia");
        QVERIFY(c);
        QVERIFY(c->isWishlisted()); // the demo learner saved it before
        QVERIFY(!c->isInCart());
        kp::test::await(c->primaryAction());
        QCOMPARE(d.f.overlays->toastText(), QStringLiteral("Added to cart"));
        kp::test::await(c->toggleWishlist());
        QVERIFY(!c->isWishlisted());
        d.leave();
        auto *again = d.open("vat-in-saudi-arabia");
        QVERIFY(again);
        QVERIFY(again->isInCart());
        QVERIFY(!again->isWishlisted());
        // In the cart now: the primary action opens the cart, buy now the checkout.
        kp::test::await(again->primaryAction());
        QCOMPARE(d.f.router->currentPath(), QStringLiteral("/cart"));
        d.f.router->back();
        kp::test::await(again->buyNow());
        QCOMPARE(d.f.router->currentPath(), QStringLiteral("/checkout"));
    }

    // A course paid for at the card gateway is the learner's: its page
    // offers learning, no more buying.
    void aPaidCourseIsEnrolled()
    {
        Demo d;
        auto *c = d.open("vat-in-saudi-arabia");
        QVERIFY(c);
        QCOMPARE(c->actionMode(), QStringLiteral("paid"));
        kp::CommerceRepository shop;
        kp::Cart cart = await(shop.cart());
        for (const kp::CartItem &item : QList<kp::CartItem>(cart.items))
            cart = await(shop.removeItem(item.id));
        await(shop.addCourse(105));
        const kp::CheckoutResult card = await(shop.checkout(QStringLiteral("stripe"), std::nullopt));
        QVERIFY(card.needsRedirect() && card.paymentId);
        // Paid on the gateway's page, which sends the browser back to the app.
        QNetworkAccessManager browser;
        QNetworkRequest pay(QUrl(*card.redirectUrl + QStringLiteral("/pay")));
        pay.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        std::unique_ptr<QNetworkReply> paid(browser.get(pay));
        QVERIFY(QTest::qWaitFor([&] { return paid->isFinished(); }));
        QVERIFY(paid->header(QNetworkRequest::LocationHeader)
                    .toUrl()
                    .toString()
                    .contains(QStringLiteral("status=success")));
        d.leave();
        auto *again = d.open("vat-in-saudi-arabia");
        QVERIFY(again);
        QVERIFY(again->isEnrolled());
        QCOMPARE(again->actionMode(), QStringLiteral("learn"));
    }

    // The course screen's cart is the shop's: the course becomes a line with
    // its title and price, and its flag follows that line.
    void courseGoesToTheShopsCart()
    {
        Demo d;
        auto *c = d.open("vat-in-saudi-arabia");
        QVERIFY(c);
        const QString title = c->course()->title;
        const double price = c->course()->currentPrice.amount;
        kp::test::await(c->primaryAction());
        QCOMPARE(d.f.overlays->toastText(), QStringLiteral("Added to cart"));

        kp::CommerceRepository shop;
        const kp::Cart cart = kp::test::await(shop.cart());
        QCOMPARE(cart.items.size(), 5); // the four lines it starts with, and this course
        const kp::CartItem &line = cart.items.last();
        QVERIFY(line.course);
        QCOMPARE(line.course->id, qint64(105));
        QCOMPARE(line.title(), title);
        QCOMPARE(line.price.amount, price);
        QCOMPARE(cart.subtotal.amount, 1136.0 + price);

        // Taken out through the cart, the course is no longer in it.
        kp::test::await(shop.removeItem(line.id));
        d.leave();
        auto *again = d.open("vat-in-saudi-arabia");
        QVERIFY(again);
        QVERIFY(!again->isInCart());

        // A course the learner is enrolled in stays out of the cart; one the academy lacks is not found.
        QCOMPARE(kp::test::awaitFailure<kp::ApiException>(shop.addCourse(104)).statusCode().value_or(0), 422);
        QCOMPARE(kp::test::awaitFailure<kp::ApiException>(shop.addCourse(999)).statusCode().value_or(0), 404);
        QCOMPARE(kp::test::await(shop.cart()).items.size(), 4);
    }

    void richCourse()
    {
        Demo d;
        auto *c = d.open("financial-accounting-101");
        QVERIFY(c);
        const kp::CourseDetail &course = *c->course();
        QVERIFY(course.discountPrice && course.discountPrice->amount < course.price.amount);
        QVERIFY(!course.outcomes.isEmpty() && !course.requirements.isEmpty() && !course.targetAudience.isEmpty());
        QVERIFY(!course.faqs.isEmpty() && !course.related.isEmpty() && !course.membershipPlans.isEmpty());
        QCOMPARE(course.instructors.size(), 2);
        QVERIFY(course.instructors.first().isPrimary);
        QVERIFY(c->inMembership());
        QVERIFY(c->canAskInstructor());
        QVERIFY(kp::test::await(c->askInstructor(QStringLiteral("Is there a certificate?"))));
        QVERIFY(d.f.overlays->toastText().startsWith(QStringLiteral("Sent! ")));
        QVERIFY(!kp::test::await(c->askInstructor(QStringLiteral("abc"))));

        // Its first lesson is a preview the lesson screen can load.
        const kp::Lesson &first = course.sections.first().lessons.first();
        QVERIFY(first.isPreview);
        c->openLesson(first.id, first.isPreview);
        QCOMPARE(d.f.router->currentPath(), QStringLiteral("/lesson"));
        kp::LearningRepository learning;
        QVERIFY(!kp::test::await(learning.lesson(first.id)).title.isEmpty());

        // The thumbnail is a picture the demo draws.
        QNetworkAccessManager http;
        QNetworkReply *reply = http.get(QNetworkRequest(QUrl(*course.thumbnail)));
        QVERIFY(Fixture::waitFor([reply] { return reply->isFinished(); }));
        const QImage picture = QImage::fromData(reply->readAll());
        reply->deleteLater();
        QVERIFY(!picture.isNull());
        QVERIFY(picture.width() > picture.height());
    }

    void otherShapes()
    {
        Demo d;
        auto *series = d.open("cma-part-1-test-series");
        QVERIFY(series);
        QVERIFY(series->course()->isTestSeries());
        QVERIFY(series->course()->sections.isEmpty());
        QVERIFY(series->quizzesModel()->rowCount() > 0);
        d.leave();
        auto *enrolled = d.open("cost-accounting");
        QVERIFY(enrolled);
        QVERIFY(enrolled->isEnrolled());
        QVERIFY(enrolled->continues());
        d.leave();
        auto *plain = d.open("ifrs-essentials");
        QVERIFY(plain);
        QVERIFY(!plain->course()->description);
        QCOMPARE(plain->course()->discountPrice->amount, plain->course()->price.amount);
        // Enrolling in a paid course is refused by the server.
        kp::LearningRepository learning;
        QVERIFY_THROWS_EXCEPTION(kp::ApiException, kp::test::await(learning.enroll(plain->course()->id)));
    }
};

QTEST_MAIN(TestDemoCourses)
#include "tst_demo_courses.moc"
