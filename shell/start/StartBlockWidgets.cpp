#include "shell/start/StartBlockWidgets.h"

#include "shell/start/StartBlocks.h"
#include "shell/startpage/uStartBlockContent.h"

#include <QDesktopServices>
#include <algorithm>
#include <cmath>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QUrl>
#include <QVBoxLayout>

namespace px::shell {

namespace {

QStandardItem* Cell(const QString& text, bool rot = false, bool fett = false, Qt::Alignment align = Qt::AlignLeft)
{
    auto* item = new QStandardItem(text);
    item->setEditable(false);
    item->setTextAlignment(align | Qt::AlignVCenter);
    if (rot)
        item->setForeground(QColor(Qt::red));
    if (fett) {
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
    }
    return item;
}

QTableView* MakeTable(QStandardItemModel* model, QWidget* parent)
{
    auto* view = new QTableView(parent);
    model->setParent(view);
    view->setModel(model);
    view->verticalHeader()->hide();
    view->setShowGrid(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < model->columnCount(); ++c)
        view->horizontalHeader()->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    return view;
}

int ZeilenHoehe(QTableView* view) { return view->verticalHeader()->defaultSectionSize(); }

class KontenContent : public IStartBlockContent {
public:
    KontenContent(const StartBlockContext& ctx, QWidget* parent)
    {
        m_block.Stichtag = ctx.asOf;
        QStringList ids;
        for (int id : ctx.kontoIds)
            ids << QString::number(id);
        if (!ids.isEmpty())
            m_block.LoadKonten(QStringLiteral("KontoID in (%1)").arg(ids.join(QLatin1Char(','))));
        auto* model = new QStandardItemModel(0, 3);
        model->setHorizontalHeaderLabels({QStringLiteral("Konto"), QStringLiteral("Stand vom"), QStringLiteral("Kontostand")});
        for (const TKontoZeile& z : m_block.Zeilen) {
            QStandardItem* wert = Cell(TKontenlisteBlock::WertText(z), z.DspKontostand < 0, false, Qt::AlignRight);
            wert->setToolTip(TKontenlisteBlock::WertHint(z));
            wert->setData(z.KontoID, Qt::UserRole);
            model->appendRow({Cell(z.Kontoname), Cell(TKontenlisteBlock::DatumText(z.SaldoVom), m_block.SaldoVomRot(z)), wert});
        }
        m_view = MakeTable(model, parent);
    }
    QWidget* Widget() override { return m_view; }
    int NeededHeight() override { return m_block.GridHoehe(ZeilenHoehe(m_view), m_view->logicalDpiX() >= 120); }
    double Vermoegen() const override { return m_block.Vermoegen; }
    double Barmittel() const override { return m_block.Bargeld; }

private:
    TKontenlisteBlock m_block;
    QTableView* m_view = nullptr;
};

class PunkteContent : public IStartBlockContent {
public:
    explicit PunkteContent(QWidget* parent)
    {
        m_block.LoadKonten();
        auto* model = new QStandardItemModel(0, 2);
        model->setHorizontalHeaderLabels({QStringLiteral("Konto"), QStringLiteral("Punkte")});
        for (const TKontoZeile& z : m_block.Zeilen)
            model->appendRow({Cell(z.Kontoname), Cell(TPunkteKontenBlock::WertText(z), false, false, Qt::AlignRight)});
        m_view = MakeTable(model, parent);
    }
    QWidget* Widget() override { return m_view; }
    int NeededHeight() override
    {
        return m_block.Zeilen.isEmpty() ? 0 : int(m_block.Zeilen.size() + 1) * (ZeilenHoehe(m_view) + 1);
    }

private:
    TPunkteKontenBlock m_block;
    QTableView* m_view = nullptr;
};

class ZahlungenContent : public IStartBlockContent {
public:
    ZahlungenContent(const StartBlockContext& ctx, QWidget* parent)
    {
        m_block.Setup(QString(), 0, 0, ctx.hideLinks);
        auto* model = new QStandardItemModel(0, 4);
        model->setHorizontalHeaderLabels(
            {QStringLiteral("Empfänger"), QStringLiteral("Fällig"), QStringLiteral("Konto"), QStringLiteral("Betrag")});
        for (const TZahlungZeile& z : m_block.Zeilen) {
            const bool rot = z.Ueberfaellig;
            QStandardItem* empf = Cell(z.Empfaenger, rot, rot);
            empf->setToolTip(TZahlungenBlock::TypText(z.Art));
            model->appendRow({empf, Cell(TKontenlisteBlock::DatumText(z.Datum).left(6), rot, rot), Cell(z.Kontoname, rot, rot),
                              Cell(TZahlungenBlock::BetragText(z), rot || z.Betrag < 0, rot, Qt::AlignRight)});
        }
        m_view = MakeTable(model, parent);
    }
    QWidget* Widget() override { return m_view; }
    int NeededHeight() override { return m_block.GridHoehe(ZeilenHoehe(m_view)); }

private:
    TZahlungenBlock m_block;
    QTableView* m_view = nullptr;
};

class BudgetContent : public IStartBlockContent {
public:
    explicit BudgetContent(QWidget* parent) : m_panel(new QWidget(parent))
    {
        m_block.LoadBudgets();
        auto* layout = new QVBoxLayout(m_panel);
        for (const TBudgetBalken& b : m_block.Balken) {
            layout->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(b.Titel.toHtmlEscaped()), m_panel));
            auto* balken = new QProgressBar(m_panel);
            balken->setRange(0, 100);
            balken->setValue(std::clamp(int(std::lround(std::fabs(b.Prozent))), 0, 100));
            balken->setFormat(b.WertText.isEmpty() ? QStringLiteral("%p%") : b.WertText + QStringLiteral(" €"));
            auto* limit = new QLabel(b.LimitText, m_panel);
            if (b.Rot)
                limit->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
            layout->addWidget(balken);
            layout->addWidget(limit);
        }
        layout->addStretch();
    }
    QWidget* Widget() override { return m_panel; }
    int NeededHeight() override { return m_block.PanelHoehe(20); }

private:
    TBudgetBlock m_block;
    QWidget* m_panel;
};

class InfoCenterContent : public IStartBlockContent {
public:
    explicit InfoCenterContent(QWidget* parent) : m_label(new QLabel(parent))
    {
        m_block.LoadMeldungen();
        m_label->setWordWrap(true);
        m_label->setTextFormat(Qt::RichText);
        m_label->setText(m_block.Eintraege.isEmpty() ? QStringLiteral("Keine neuen Meldungen.") : m_block.Eintraege.join(QStringLiteral("<hr>")));
        QObject::connect(m_label, &QLabel::linkActivated, m_label, [](const QString& link) {
            if (InfoLinkErlaubt(link))
                QDesktopServices::openUrl(QUrl(link));
        });
    }
    QWidget* Widget() override { return m_label; }
    int NeededHeight() override { return m_block.PanelHoehe(); }

private:
    TInfoCenterBlock m_block;
    QLabel* m_label;
};

} // namespace

void RegisterStartBlockContents()
{
    auto konten = [](const StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<KontenContent>(ctx, parent);
    };
    for (int kind : {1, 7, 8, 9})
        RegisterStartBlockFactory(kind, konten);
    RegisterStartBlockFactory(0, [](const StartBlockContext& ctx, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<ZahlungenContent>(ctx, parent);
    });
    RegisterStartBlockFactory(6, [](const StartBlockContext&, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<InfoCenterContent>(parent);
    });
    RegisterStartBlockFactory(10, [](const StartBlockContext&, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<BudgetContent>(parent);
    });
    RegisterStartBlockFactory(11, [](const StartBlockContext&, QWidget* parent) -> std::unique_ptr<IStartBlockContent> {
        return std::make_unique<PunkteContent>(parent);
    });
}

} // namespace px::shell
