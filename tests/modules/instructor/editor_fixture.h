#pragma once
// The instructor's editors over the fake academy: the session fixture's
// services, a signed-in instructor, the editor's route and the one it gives
// way to, a file picker fake, and the academy's builder records.
#include "services/session_fixture.h"
#include "support/fake_platform.h"

#include "embedder/plugin_registry.h"
#include "modules/instructor/course_editor_controller.h"
#include "modules/instructor/lesson_editor.h"

#include <QFile>
#include <QTemporaryDir>

namespace instructor_test {

using kp::Json;
using kp::academy::Reply;
using kp::academy::Request;

inline const char *const kOptions = "/api/v1/instructor/builder/options";

inline Json optionsJson(const Json &extra = Json::object())
{
    Json o = {{"can_create", true},
              {"currency", "SAR"},
              {"categories", Json::array({{{"id", 7}, {"name", "Tax"}}, {{"id", 9}, {"name", "Audit"}}})},
              {"levels", Json::array({{{"id", 1}, {"name", "Beginner"}}, {{"id", 2}, {"name", "Advanced"}}})}};
    o.update(extra);
    return o;
}

// Course 301 as the builder reads it; `extra` adds or replaces keys.
inline Json courseJson(const Json &extra = Json::object())
{
    Json c = {{"id", 301},
              {"title", "VAT in Practice"},
              {"short_description", "Returns step by step"},
              {"description", "<p>Input &amp; output tax</p>"},
              {"category_id", 9},
              {"level_id", 2},
              {"course_type", "paid"},
              {"price", 150.0},
              {"thumbnail", "https://academy.example.com/covers/301.png"},
              {"has_thumbnail", true},
              {"outcomes", Json::array({"File a return", "Reclaim input tax"})},
              {"is_primary_instructor", true}};
    c.update(extra);
    return c;
}

// The text fields of a multipart request as "name=value", files as
// "name<filename>" followed by their size.
inline QStringList partsOf(const Request &r)
{
    QStringList out;
    for (const auto &part : r.parts())
        out << (part.filename ? part.name + QLatin1Char('<') + *part.filename + QLatin1Char('>')
                              : part.name + QLatin1Char('=') + QString::fromUtf8(part.content));
    return out;
}

struct Fixture : session::Fixture {
    Fixture()
    {
        kp::test::await(storage->setToken(QStringLiteral("tok")));
        kp::test::await(storage->setUser(
            Json{{"id", 77}, {"name", "Huda"}, {"email", "huda@example.com"}, {"is_instructor", true}}));
        addAuth();
        const QUrl none(QStringLiteral("qrc:/none/Screen.qml"));
        router->addRoute(QStringLiteral("/instructor"), none);
        // Stands in for the curriculum builder, which opens the lesson sheet.
        router->addRoute(QStringLiteral("/instructor/curriculum"), none,
                         [](const kp::Route &) { return new kp::Controller; });
        router->addRoute(QStringLiteral("/instructor/course-editor"), none, &kp::makeCourseEditorController);
        server().setFallback([](const Request &) {
            return Reply::json(Json{{"success", false}, {"message", "Not found"}}, 404);
        });
        picker = new kp::test::FakePicker;
        engine->pluginRegistry()->registrarForPlugin(QStringLiteral("FileSelectorPlugin"))->setPlugin(picker);
    }

    // The editor over the dashboard, so an edit has somewhere to pop to.
    kp::CourseEditorController *openEditor(const QVariant &argument = {})
    {
        router->open(QStringLiteral("/instructor"));
        router->open(QStringLiteral("/instructor/course-editor"), argument);
        return qobject_cast<kp::CourseEditorController *>(router->currentController());
    }

    // The curriculum's controller, the lesson sheet's owner.
    kp::Controller *openCurriculum()
    {
        router->open(QStringLiteral("/instructor/curriculum"), qint64(301));
        return router->currentController();
    }

    static bool waitFor(const std::function<bool()> &done, int limitMs = 10000)
    {
        return QTest::qWaitFor(done, limitMs);
    }

    // A file of `size` bytes under the fixture's folder.
    QString file(const QString &name, qsizetype size = 64)
    {
        const QString path = files.filePath(name);
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly))
            return {};
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype i = 0; i < size; ++i)
            bytes[i] = char('a' + i % 26);
        out.write(bytes);
        return path;
    }

    kp::test::FakePicker *picker = nullptr;
    QTemporaryDir files;
};

// A section of course 301 and one of its lessons; `extra` adds or replaces keys.
inline kp::BuilderSection section()
{
    return kp::BuilderSection::fromJson(Json{{"id", 12}, {"title", "Input tax"}, {"lessons", Json::array()}});
}
inline kp::BuilderLesson lesson(const Json &extra = Json::object())
{
    Json l = {{"id", 55}, {"title", "Reclaiming VAT"}, {"lesson_type", "video"}, {"duration", 12}};
    l.update(extra);
    return kp::BuilderLesson::fromJson(l);
}

} // namespace instructor_test
