#include "taxview/ui/pages/uEinspaltenSeite.h"

#include "base/MsgBox.h"
#include "taxview/ui/pages/uFeldHilfe.h"
#include "taxview/ui/pages/uSteuerDetails.h"
#include "taxview/ui/uSteuerDialoge.h"
#include "taxview/ui/uSteuerKern.h"

#include <algorithm>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::taxview {

TSeitenZeilen::TSeitenZeilen(TSteuerSeite* seite, int helpPage) : m_seite(seite), m_helpPage(helpPage)
{
    Layout = new QGridLayout;
    Layout->setColumnStretch(0, 1);
}

void TSeitenZeilen::Reihe(QWidget* w)
{
    if (m_vorher)
        QWidget::setTabOrder(m_vorher, w);
    m_vorher = w;
}

void TSeitenZeilen::Ueberschrift(const QString& text)
{
    auto* l = new QLabel(text, m_seite);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setProperty("tag", 1);
    Layout->addWidget(l, m_zeile++, 0, 1, 3);
}

QLineEdit* TSeitenZeilen::Betrag(const QString& label, double* eigen, int kategorie, bool knopf, double minimum, double maximum)
{
    QLineEdit* e = m_seite->AddBetragFeld(eigen, kategorie, 1, maximum);
    TSteuerSeite::SetFeldLaenge(e, Laenge);
    if (auto* v = qobject_cast<const QDoubleValidator*>(e->validator()))
        const_cast<QDoubleValidator*>(v)->setBottom(minimum);
    e->setMinimumWidth(110);
    auto* l = new QLabel(label, m_seite);
    l->setWordWrap(true);
    l->setBuddy(e);
    Labels.append(l);
    Felder.append(e);
    Layout->addWidget(l, m_zeile, 0);
    Layout->addWidget(e, m_zeile, 1);
    SetzeFeldHilfe(e, m_seite->SCPanelHelp, m_helpPage, m_tab++, [s = m_seite] { return s->Kern ? s->Kern->jahr : 0; });
    Reihe(e);
    if (knopf) {
        auto* b = new QPushButton(QStringLiteral("..."), m_seite);
        b->setObjectName(QStringLiteral("SCButton%1").arg(kategorie));
        b->setProperty("kategorie", kategorie);
        // The module's buttons are padded 10 points a side: a narrow one showed a single dot.
        b->setStyleSheet(QStringLiteral("QPushButton { padding: 1px 2px; }"));
        b->setFixedWidth(std::max(28, b->fontMetrics().horizontalAdvance(QStringLiteral("...")) + 12));
        SetzeKnopfOhneHilfe(b, m_seite->SCPanelHelp);
        QObject::connect(b, &QPushButton::clicked, m_seite, [s = m_seite, kategorie] { OeffneItemListe(s, kategorie); });
        Layout->addWidget(b, m_zeile, 2);
        m_knoepfe.append(b);
        Reihe(b);
        ++m_tab;
    }
    ++m_zeile;
    return e;
}

QLineEdit* TSeitenZeilen::Anzeige(const QString& label)
{
    auto* e = new QLineEdit(m_seite);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setFocusPolicy(Qt::NoFocus);
    auto* l = new QLabel(label, m_seite);
    Labels.append(l);
    Layout->addWidget(l, m_zeile, 0);
    Layout->addWidget(e, m_zeile++, 1);
    return e;
}

void TSeitenZeilen::Ende()
{
    Reihe(m_seite->SCButtonConfirm);
    Reihe(m_seite->SCButtonClose);
}

QPushButton* TSeitenZeilen::Knopf(int kategorie) const
{
    for (QPushButton* b : m_knoepfe)
        if (b->property("kategorie").toInt() == kategorie)
            return b;
    return nullptr;
}

void OeffneItemListe(TSteuerSeite* seite, int kategorie, const std::function<void()>& after)
{
    if (!seite->Kern)
        return;
    TSteuerDetailsDlg dlg(&seite->SeitenItems, kategorie, seite->Kern->jahr, false, seite->Kern->fall.Verheiratet(), seite->StayOnTop,
                          seite);
    const bool ok = dlg.exec() == QDialog::Accepted;
    seite->NachItemDialog(ok);
    if (ok && after)
        after();
}

void UebernehmenMitFrage(TSteuerSeite* seite, std::function<QString()> warning)
{
    QObject::disconnect(seite->SCButtonConfirm, &QPushButton::clicked, seite, nullptr);
    QObject::connect(seite->SCButtonConfirm, &QPushButton::clicked, seite, [seite, warning = std::move(warning)] {
        const QString text = warning();
        if (!text.isEmpty() && MyMessageDlg(text, mtConfirmation, mbOk | mbCancel) != mrOk)
            return;
        seite->DoCallback(frma_confirm);
    });
}

} // namespace px::taxview
