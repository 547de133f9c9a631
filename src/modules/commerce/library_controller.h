#pragma once
// "/library": the store items the learner owns, digital ones with their
// download or link, printed books with their delivery state. A download asks
// the academy for a link and hands it to the system; one runs at a time.
#include "core/models/record_list_model.h"
#include "data/models/store.h"
#include "data/repositories/store_repository.h"
#include "framework/controller.h"
#include "framework/load_state.h"
#include "framework/qml_types.h"

#include <QCoroTask>
#include <QQmlEngine>

#include <optional>

namespace kp {

class LibraryController : public kp::Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the route's binding")
    // LibraryItem records in the server's order: those without a physical
    // product (none included), then the printed ones.
    Q_PROPERTY(kp::RecordListModelBase *digital READ digitalModel CONSTANT)
    Q_PROPERTY(kp::RecordListModelBase *printed READ printedModel CONSTANT)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    // The id of the item whose download runs; undefined when none does.
    Q_PROPERTY(QVariant downloadingId READ downloadingIdVariant NOTIFY downloadingChanged)
public:
    explicit LibraryController(QObject *parent = nullptr);

    const QList<LibraryItem> &items() const { return m_items; }
    const QList<LibraryItem> &digital() const { return m_digital.rows(); }
    const QList<LibraryItem> &printed() const { return m_printed.rows(); }
    RecordListModelBase *digitalModel() { return &m_digital; }
    RecordListModelBase *printedModel() { return &m_printed; }
    bool isLoading() const { return m_load.isLoading(); }
    QString errorText() const { return m_load.errorText(); }
    const std::optional<qint64> &downloadingId() const { return m_downloadingId; }
    QVariant downloadingIdVariant() const { return optVariant(m_downloadingId); }

    Q_INVOKABLE QJSValue reload() { return launchForQml(this, load()); }
    // The item of that id; nothing while another download runs.
    Q_INVOKABLE void download(qint64 itemId);
    // The item's product in the store; nothing for an item without one.
    Q_INVOKABLE void openProduct(qint64 itemId);
    Q_INVOKABLE void browse();

    QCoro::Task<> load();
    QCoro::Task<> runDownload(LibraryItem item);

signals:
    void loadingChanged();
    void errorChanged();
    void downloadingChanged();

protected:
    void onInit() override;

private:
    const LibraryItem *find(qint64 itemId) const;
    void setDownloading(std::optional<qint64> itemId);

    StoreRepository m_repository;
    QList<LibraryItem> m_items;
    RecordListModel<LibraryItem> m_digital{this};
    RecordListModel<LibraryItem> m_printed{this};
    Generation m_loads;
    LoadState m_load{LoadState::FirstLoadOnly};
    std::optional<qint64> m_downloadingId;
};

Controller *makeLibraryController(const Route &route);

} // namespace kp
