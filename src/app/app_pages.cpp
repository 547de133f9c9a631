/*
 * Builds the table that ties a route name to a QML screen and to a function that makes the
 * screen's controller, and feeds it to the router. The table only stores those functions, so
 * filling it makes no controller. Most bindings come from the feature modules, while the splash
 * and the shell have theirs here. The shell's binding takes three of its four tab controllers from
 * ServiceRegistry, making and registering them the first time they are asked for. navigation() in
 * main.cpp installs the table before runApp() opens "/".
 */
#include "app/app_pages.h"

#include "framework/service_registry.h"
#include "modules/activation/activation_code_controller.h"
#include "modules/assessment/assignment_controller.h"
#include "modules/assessment/certificates_controller.h"
#include "modules/assessment/exam_calendar_controller.h"
#include "modules/assessment/gamification_controllers.h"
#include "modules/assessment/gradebook_controller.h"
#include "modules/assessment/grades_controller.h"
#include "modules/assessment/merit_controller.h"
#include "modules/assessment/progress_controllers.h"
#include "modules/assessment/quiz_controller.h"
#include "modules/assessment/quiz_result_controller.h"
#include "modules/assessment/submissions_controller.h"
#include "modules/auth/forgot_controller.h"
#include "modules/auth/login_controller.h"
#include "modules/auth/register_controller.h"
#include "modules/auth/two_factor_controller.h"
#include "modules/commerce/affiliate_controller.h"
#include "modules/commerce/bundles_controller.h"
#include "modules/commerce/cart_controller.h"
#include "modules/commerce/checkout_controller.h"
#include "modules/commerce/library_controller.h"
#include "modules/commerce/membership_controller.h"
#include "modules/commerce/orders_controller.h"
#include "modules/commerce/pay_order_controller.h"
#include "modules/commerce/payment_result_controller.h"
#include "modules/commerce/payment_web_controller.h"
#include "modules/commerce/store_controller.h"
#include "modules/commerce/store_product_controller.h"
#include "modules/commerce/wishlist_controller.h"
#include "modules/common/web_view_controller.h"
#include "modules/community/bookings_controller.h"
#include "modules/community/conversation_controller.h"
#include "modules/community/course_chat_controller.h"
#include "modules/community/forums_controller.h"
#include "modules/community/inbox_controller.h"
#include "modules/community/live_classes_controller.h"
#include "modules/community/notifications_controller.h"
#include "modules/community/topic_controller.h"
#include "modules/community/tutor_detail_controller.h"
#include "modules/community/tutors_controller.h"
#include "modules/discovery/blog_controller.h"
#include "modules/discovery/event_controller.h"
#include "modules/discovery/explore_controller.h"
#include "modules/discovery/instructor_controller.h"
#include "modules/discovery/path_controller.h"
#include "modules/discovery/search_controller.h"
#include "modules/home/home_controller.h"
#include "modules/instructor/course_editor_controller.h"
#include "modules/instructor/curriculum_controller.h"
#include "modules/instructor/dashboard_controller.h"
#include "modules/instructor/earnings_controller.h"
#include "modules/learning/bookmarks_controller.h"
#include "modules/learning/course_controller.h"
#include "modules/learning/downloads_controller.h"
#include "modules/learning/lesson_preview_controller.h"
#include "modules/learning/my_learning_controller.h"
#include "modules/learning/notes_controller.h"
#include "modules/learning/player_controller.h"
#include "modules/onboarding/onboarding_controller.h"
#include "modules/profile/edit_profile_controller.h"
#include "modules/profile/notification_preferences_controller.h"
#include "modules/profile/profile_controller.h"
#include "modules/profile/settings_controller.h"
#include "modules/shell/shell_controller.h"
#include "modules/splash/splash_controller.h"

namespace kp {

namespace {

// Turns a path below modules/ into its resource address: "home/HomePage.qml" gives
// "qrc:/KavimPlus/modules/home/HomePage.qml". The path must not start with a slash, or the address
// gets two in a row. Nothing is looked up here, so a misspelt path goes unnoticed until the screen
// is loaded.
QUrl screen(const char *path)
{
    return QUrl(QStringLiteral("qrc:/KavimPlus/modules/") + QLatin1String(path));
}

// The Home, Courses and My courses controllers are made once per run; later
// shells, and "/explore" while a shell is up, work on the same instances.
template <typename T> T *permanentTab()
{
    // The registry is asked by type, so once T is registered later calls end here and initialize()
    // does not run a second time.
    if (T *existing = ServiceRegistry::find<T>())
        return existing;
    auto *controller = new T;
    // Marked before put() and initialize(), so both already see a permanent controller.
    controller->setPermanent(true);
    ServiceRegistry::put<T>(controller);
    // Runs after put(), so code reached from initialize() that looks T up in the registry finds
    // this instance. The other way round, a nested permanentTab<T>() would make a second one.
    controller->initialize();
    return controller;
}

// The shell's four tabs: the controllers it hosts and their screens. The
// account tab's controller is made for each shell and goes with it.
Controller *makeShell(const Route &)
{
    // The braces fix the order of evaluation: for the first shell Home is made and initialized,
    // then Explore, then My learning, all before the ShellController constructor runs. For a later
    // shell those three calls return the registered instances, and ProfileController is the only
    // new tab controller. It is neither registered nor initialized here. The route's argument goes
    // unread.
    return new ShellController({{permanentTab<HomeController>(), screen("home/HomePage.qml")},
                                {permanentTab<ExploreController>(), screen("discovery/ExplorePage.qml")},
                                {permanentTab<MyLearningController>(), screen("learning/MyLearningPage.qml")},
                                {new ProfileController, screen("profile/ProfilePage.qml")}});
}

} // namespace

// Hands out one shared list that stays in place until the program ends, so a caller may keep the
// reference. Routes are opened by these exact strings, also from outside through openRoute(), so
// renaming an entry means changing whoever opens it.
const QList<AppPages::Page> &AppPages::pages()
{
    // The lambda runs on the first call only, and the language makes other threads wait until it
    // is done. It lets the list be filled row by row and still end up const.
    static const QList<Page> table = [] {
        // The sign-in, two-factor, password and settings screens keep their
        // own state in a controller of their own, made like any other.
        const Router::Binding none;
        QList<Page> t;
        // Appends one row. The name is read as Latin-1, so keep it ASCII. Nothing here checks for
        // a name already in the table: two rows with the same name would both be passed to the
        // router.
        const auto add = [&](const char *name, const QUrl &url, const Router::Binding &binding) {
            t.append(Page{QLatin1String(name), url, binding});
        };
        // runApp() preloads this screen and opens this route before the services are registered,
        // so the controller cannot count on finding them until StartupGate is released. The
        // written return type turns the SplashController pointer into the Controller pointer that
        // the other bindings give too.
        add("/", screen("splash/SplashPage.qml"), [](const Route &) -> Controller * { return new SplashController; });
        add("/onboarding", screen("onboarding/OnboardingPage.qml"), &makeOnboardingController);
        add("/login", screen("auth/LoginPage.qml"), &makeLoginController);
        add("/register", screen("auth/RegisterPage.qml"), &makeRegisterController);
        add("/forgot-password", screen("auth/ForgotPage.qml"), &makeForgotController);
        add("/two-factor", screen("auth/TwoFactorPage.qml"), &makeTwoFactorController);
        // Uses makeShell() above, which puts a new ShellController and a new profile tab around
        // the three lasting tab controllers.
        add("/shell", screen("shell/ShellPage.qml"), &makeShell);
        // Shows the same QML screen as the shell's second tab, here as a route of its own.
        add("/explore", screen("discovery/ExplorePage.qml"), &makeExploreController);
        add("/search", screen("discovery/SearchPage.qml"), &makeSearchController);
        add("/course", screen("learning/CoursePage.qml"), &makeCourseController);
        add("/player", screen("learning/PlayerPage.qml"), &makePlayerController);
        add("/lesson", screen("learning/LessonPreviewPage.qml"), &makeLessonPreviewController);
        add("/course-chat", screen("community/CourseChatPage.qml"), &makeCourseChatController);
        add("/messages", screen("community/InboxPage.qml"), &makeInboxController);
        add("/conversation", screen("community/ConversationPage.qml"), &makeConversationController);
        add("/quiz", screen("assessment/QuizPage.qml"), &makeQuizController);
        add("/quiz-result", screen("assessment/QuizResultPage.qml"), &makeQuizResultController);
        add("/merit-list", screen("assessment/MeritListPage.qml"), &makeMeritController);
        add("/exam-calendar", screen("assessment/ExamCalendarPage.qml"), &makeExamCalendarController);
        add("/assignment", screen("assessment/AssignmentPage.qml"), &makeAssignmentController);
        add("/cart", screen("commerce/CartPage.qml"), &makeCartController);
        add("/checkout", screen("commerce/CheckoutPage.qml"), &makeCheckoutController);
        add("/payment-web", screen("commerce/PaymentWebPage.qml"), &makePaymentWebController);
        add("/payment-result", screen("commerce/PaymentResultPage.qml"), &makePaymentResultController);
        add("/orders", screen("commerce/OrdersPage.qml"), &makeOrdersController);
        // Singular and plural are separate routes: "/orders" opens OrdersPage.qml and "/order"
        // opens OrderDetailPage.qml, so one letter decides the screen. The same goes for events,
        // bundles and paths below.
        add("/order", screen("commerce/OrderDetailPage.qml"), &makeOrderDetailController);
        add("/pay-order", screen("commerce/PayOrderPage.qml"), &makePayOrderController);
        add("/wishlist", screen("commerce/WishlistPage.qml"), &makeWishlistController);
        add("/notifications", screen("community/NotificationsPage.qml"), &makeNotificationsController);
        add("/activate", screen("activation/ActivationCodePage.qml"), &makeActivationCodeController);
        // There is no plain "/profile" route. The home, profile and my learning screens have no
        // row in this table and appear as tabs of the shell; the prefix here is just part of the
        // name.
        add("/profile/edit", screen("profile/EditProfilePage.qml"), &makeEditProfileController);
        add("/profile/password", screen("profile/ChangePasswordPage.qml"), &makeChangePasswordController);
        add("/profile/notifications", screen("profile/NotificationPreferencesPage.qml"),
            &makeNotificationPreferencesController);
        add("/settings", screen("profile/SettingsPage.qml"), &makeSettingsController);
        add("/downloads", screen("learning/DownloadsPage.qml"), &makeDownloadsController);
        add("/certificates", screen("assessment/CertificatesPage.qml"), &makeCertificatesController);
        add("/notes", screen("learning/NotesPage.qml"), &makeNotesController);
        add("/bookmarks", screen("learning/BookmarksPage.qml"), &makeBookmarksController);
        add("/live-classes", screen("community/LiveClassesPage.qml"), &makeLiveClassesController);
        add("/bookings", screen("community/BookingsPage.qml"), &makeBookingsController);
        add("/forums", screen("community/ForumsPage.qml"), &makeForumsController);
        // The file names shift by one level here: "/forums" opens ForumsPage.qml, "/forum" opens
        // TopicsPage.qml and "/topic" opens TopicPage.qml.
        add("/forum", screen("community/TopicsPage.qml"), &makeTopicsController);
        add("/topic", screen("community/TopicPage.qml"), &makeTopicController);
        add("/achievements", screen("assessment/AchievementsPage.qml"), &makeAchievementsController);
        add("/leaderboard", screen("assessment/LeaderboardPage.qml"), &makeLeaderboardController);
        add("/affiliate", screen("commerce/AffiliatePage.qml"), &makeAffiliateController);
        add("/instructor", screen("instructor/InstructorDashboardPage.qml"), &makeInstructorDashboardController);
        // The "/instructor/" prefix does not tell where a screen lies: submissions, gradebook and
        // progress are in assessment/, while the course editor, curriculum and earnings are in
        // instructor/.
        add("/instructor/submissions", screen("assessment/SubmissionsPage.qml"), &makeSubmissionsController);
        add("/instructor/course-editor", screen("instructor/CourseEditorPage.qml"), &makeCourseEditorController);
        add("/instructor/curriculum", screen("instructor/CurriculumPage.qml"), &makeCurriculumController);
        add("/instructor/gradebook", screen("assessment/InstructorGradebookPage.qml"),
            &makeInstructorGradebookController);
        add("/my-results", screen("assessment/MyResultsPage.qml"), &makeMyResultsController);
        add("/my-results/detail", screen("assessment/ResultDetailPage.qml"), &makeResultDetailController);
        add("/my-grades", screen("assessment/MyGradesPage.qml"), &makeMyGradesController);
        add("/instructor/progress", screen("assessment/StudentProgressPage.qml"), &makeStudentProgressController);
        add("/instructor/progress/detail", screen("assessment/StudentProgressDetailPage.qml"),
            &makeStudentProgressDetailController);
        add("/instructor/earnings", screen("instructor/InstructorEarningsPage.qml"), &makeInstructorEarningsController);
        add("/tutors", screen("community/TutorsPage.qml"), &makeTutorsController);
        add("/tutors/detail", screen("community/TutorDetailPage.qml"), &makeTutorDetailController);
        add("/store", screen("commerce/StorePage.qml"), &makeStoreController);
        add("/store/product", screen("commerce/StoreProductPage.qml"), &makeStoreProductController);
        add("/library", screen("commerce/LibraryPage.qml"), &makeLibraryController);
        // One letter apart from "/instructor", which opens the dashboard in instructor/. This
        // route and its detail page show screens from discovery/.
        add("/instructors", screen("discovery/InstructorsPage.qml"), &makeInstructorsController);
        add("/instructors/detail", screen("discovery/InstructorProfilePage.qml"), &makeInstructorProfileController);
        add("/blog", screen("discovery/BlogPage.qml"), &makeBlogController);
        add("/blog/post", screen("discovery/BlogPostPage.qml"), &makeBlogPostController);
        add("/events", screen("discovery/EventsPage.qml"), &makeEventsController);
        add("/event", screen("discovery/EventDetailPage.qml"), &makeEventDetailController);
        add("/bundles", screen("commerce/BundlesPage.qml"), &makeBundlesController);
        add("/bundle", screen("commerce/BundleDetailPage.qml"), &makeBundleDetailController);
        add("/membership", screen("commerce/MembershipPage.qml"), &makeMembershipController);
        add("/membership/mine", screen("commerce/MyMembershipPage.qml"), &makeMyMembershipController);
        add("/paths", screen("discovery/PathsPage.qml"), &makePathsController);
        add("/path", screen("discovery/PathDetailPage.qml"), &makePathDetailController);
        add("/webview", screen("common/WebViewPage.qml"), &makeWebViewController);
        return t;
    }();
    return table;
}

// Passes every row on in table order. The router is used without a check, so it must not be null.
// navigation() calls this once, right after making the Router and before it hands it out, so no
// route is opened on a half-filled table.
void AppPages::install(Router *router)
{
    for (const Page &page : pages())
        router->addRoute(page.name, page.screen, page.binding);
}

} // namespace kp
