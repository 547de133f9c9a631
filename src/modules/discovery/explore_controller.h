#pragma once
// The course catalogue: category chips, filters, sort and the pages of
// matching courses. The shell's Courses tab and every "/explore" route share
// one permanent instance, so the tab shows what the last "/explore" applied
// and the filters the user chose survive leaving either.
//
// Route arguments ("category", "title", "sort", "price", "type", "featured"
// as "1", "q") replace those filters; the level and the rating are the
// user's own and stay. A repeat of the last applied arguments does nothing
// while what they set is as they left it; once the user has changed it
// (a chip, the sheet, Reset), the same arguments are applied again.
//
// A search stays until it is cleared: Reset clears it with the filters, and
// the screen shows it with its own clear (clearQuery).
//
// Every first-page load (a filter, the language, a retry) supersedes the
// replies still in flight, next pages included: only the newest list shows.
#include "core/models/record_list_model.h"
#include "data/models/course.h"
#include "data/models/misc.h"
#include "data/repositories/catalog_repository.h"
#include "framework/controller.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace kp {

class ExploreController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered by the shell")
    // Category records, in the server's order.
    Q_PROPERTY(kp::RecordListModelBase *categories READ categoriesModel CONSTANT)
    // Course records, every loaded page in order.
    Q_PROPERTY(kp::RecordListModelBase *courses READ coursesModel CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(bool loadingMore READ isLoadingMore NOTIFY loadingMoreChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // How many courses match: the server's total.
    Q_PROPERTY(int total READ total NOTIFY paginationChanged)
    // The filters; empty text (or an undefined rating) is "none". The sheet
    // writes them without loading.
    Q_PROPERTY(QString category READ categoryText NOTIFY filtersChanged)
    Q_PROPERTY(QString title READ titleText NOTIFY filtersChanged)
    Q_PROPERTY(QString sort READ sort WRITE setSort NOTIFY filtersChanged)
    Q_PROPERTY(QString price READ priceText WRITE setPriceText NOTIFY filtersChanged)
    Q_PROPERTY(QString type READ typeText WRITE setTypeText NOTIFY filtersChanged)
    Q_PROPERTY(QString level READ levelText WRITE setLevelText NOTIFY filtersChanged)
    Q_PROPERTY(QVariant rating READ ratingVariant WRITE setRatingVariant NOTIFY filtersChanged)
    Q_PROPERTY(bool featured READ isFeatured WRITE setFeatured NOTIFY filtersChanged)
    Q_PROPERTY(QString q READ qText NOTIFY filtersChanged)
    Q_PROPERTY(int activeFilters READ activeFilters NOTIFY filtersChanged)
    // Academy mode: "Courses" for a title and cards without a rating row.
    Q_PROPERTY(bool academy READ isAcademy NOTIFY modeChanged)
    Q_PROPERTY(bool storeOn READ isStoreOn NOTIFY modeChanged)
public:
    explicit ExploreController(QObject *parent = nullptr);

    static constexpr int kPerPage = 12;

    // The entries written key "=" value (the value's text form), joined with
    // "&", in the map's own order.
    static QString signature(const QVariantMap &map);

    // Nothing for no map, an empty one or the last applied entries again;
    // otherwise takes the route's filters and loads from page 1.
    Q_INVOKABLE void applyArguments(const QVariant &arguments);
    Q_INVOKABLE void reload() { launch(load()); }
    Q_INVOKABLE void nextPage() { launch(loadMore()); }
    // No slug (an empty text) is the chip "All".
    Q_INVOKABLE void selectCategory(const QString &slug);
    // Clears price, type, level, rating, featured and the search text, sort
    // back to "newest"; keeps the category (its name the title); loads.
    Q_INVOKABLE void reset();
    // Drops the search text (and the title it brought) and loads.
    Q_INVOKABLE void clearQuery();
    // Pull to refresh: the categories, then the first page.
    Q_INVOKABLE QJSValue refreshAll() { return launchForQml(this, reloadAll()); }

    QCoro::Task<> load();
    QCoro::Task<> loadMore();
    QCoro::Task<> loadCategories();
    QCoro::Task<> reloadAll();

    // Opens the filter sheet over the current screen.
    Q_INVOKABLE void openFilters();

    // The grid over a results area `width` wide: as many 240-wide columns
    // as fit in it less 20 at each side (2 to 8), 12 apart; each cell as
    // high as 0.625 of its width plus its text rows.
    Q_INVOKABLE static int gridColumns(qreal width);
    Q_INVOKABLE static qreal cellWidth(qreal width);
    Q_INVOKABLE static qreal cellHeight(qreal width, bool academy);

    bool isAcademy() const;
    bool isStoreOn() const;

    // The request's query, keys in the order the server documents.
    Json query() const;

    const QList<Course> &courses() const { return m_courses.rows(); }
    const QList<Category> &categories() const { return m_categories.rows(); }
    RecordListModelBase *coursesModel() { return &m_courses; }
    RecordListModelBase *categoriesModel() { return &m_categories; }
    const Pagination &pagination() const { return m_pagination; }
    int total() const { return int(m_pagination.total); }
    bool isLoading() const { return m_load.isLoading(); }
    bool isLoadingMore() const { return m_courses.isLoadingMore(); }
    const std::optional<QString> &error() const { return m_load.error(); }
    QString errorText() const { return m_load.errorText(); }

    const std::optional<QString> &category() const { return m_category; }
    const std::optional<QString> &title() const { return m_title; }
    QString sort() const { return m_sort; }
    const std::optional<QString> &price() const { return m_price; }
    const std::optional<QString> &type() const { return m_type; }
    const std::optional<QString> &level() const { return m_level; }
    std::optional<double> rating() const { return m_rating; }
    bool isFeatured() const { return m_featured; }
    const std::optional<QString> &q() const { return m_q; }
    int activeFilters() const;

    QString categoryText() const { return m_category.value_or(QString()); }
    QString titleText() const { return m_title.value_or(QString()); }
    QString priceText() const { return m_price.value_or(QString()); }
    QString typeText() const { return m_type.value_or(QString()); }
    QString levelText() const { return m_level.value_or(QString()); }
    QString qText() const { return m_q.value_or(QString()); }
    QVariant ratingVariant() const { return m_rating ? QVariant(*m_rating) : QVariant(); }

    void setSort(const QString &sort);
    void setPrice(std::optional<QString> price);
    void setType(std::optional<QString> type);
    void setLevel(std::optional<QString> level);
    void setRating(std::optional<double> rating);
    void setFeatured(bool featured);
    void setPriceText(const QString &price) { setPrice(noneIfEmpty(price)); }
    void setTypeText(const QString &type) { setType(noneIfEmpty(type)); }
    void setLevelText(const QString &level) { setLevel(noneIfEmpty(level)); }
    void setRatingVariant(const QVariant &rating);

signals:
    void loadingChanged();
    void loadingMoreChanged();
    void errorChanged();
    void paginationChanged();
    void filtersChanged();
    void modeChanged();

protected:
    void onInit() override;

private:
    static std::optional<QString> noneIfEmpty(const QString &text)
    {
        return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
    }
    template <typename T> void setFilter(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        emit filtersChanged();
    }
    void setPagination(const Pagination &pagination);
    QCoro::Task<RecordPage<Course>> readPage(int page);
    bool hasCategory(const QString &slug) const;
    // What the route arguments set, as they are now.
    QString argumentFilters() const;
    // Drops the search; the title becomes the category's name (or none).
    // Answers whether there was one.
    bool dropQuery();

    CatalogRepository m_repository;
    RecordListModel<Category> m_categories{this};
    RecordListModel<Course> m_courses{this};
    Pagination m_pagination;
    LoadState m_load{LoadState::EveryLoad};

    std::optional<QString> m_category;
    std::optional<QString> m_title;
    QString m_sort = QStringLiteral("newest");
    std::optional<QString> m_price;
    std::optional<QString> m_type;
    std::optional<QString> m_level;
    std::optional<double> m_rating;
    bool m_featured = false;
    std::optional<QString> m_q;
    std::optional<QString> m_appliedSignature;
    // argumentFilters() right after they were applied.
    QString m_appliedFilters;
};

// The "/explore" route's binding: the shell's permanent instance when one is
// registered (the route then neither closes nor deletes it, and the route's
// filters go to it now), else one of the route's own, which reads them when
// it starts.
Controller *makeExploreController(const Route &route);

} // namespace kp
