/*
 * Fills a small panel of read-only figures from one calculation and turns the links in its hint
 * into program commands. LoadDaten computes all values in one go for an account and today's day
 * number, keeps them in m_werte and writes them through Betrag into fields the constructor made
 * once and each load reuses. A link in the hint arrives at lblHinweisAnchorClick by its anchor
 * name.
 */
#include "planning/pages/frmFrameZahlungenUebersicht.h"

#include "base/ExceptionLog.h"
#include "base/NumberDate.h"
#include "controls/set/uVeltrumHtml.h"
#include "data/database/uDzoDatabase.h"
#include "shell/commands/uHistory.h"
#include "shell/commands/uProgrammbefehle.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <exception>

namespace px::planning {

using namespace px::shell;

TFrameZahlungenUebersicht::TFrameZahlungenUebersicht(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FrameZahlungenUebersicht"));
    auto* g = new QGridLayout(this);
    g->setContentsMargins(4, 4, 4, 4);
    auto feld = [this](const char* name) {
        auto* f = new QLineEdit(this);
        f->setObjectName(QString::fromLatin1(name));
        f->setReadOnly(true);
        f->setAlignment(Qt::AlignRight);
        f->setMaximumWidth(120);
        return f;
    };
    auto* geplant = new QLabel(QStringLiteral("<b>Ihr geplanter Zahlungsverkehr:</b>"), this);
    g->addWidget(geplant, 0, 0, 1, 2);
    dfEinnahmen = feld("dfEinnahmen");
    dfAusgaben = feld("dfAusgaben");
    dfUeberschuss = feld("dfUeberschuss");
    const std::pair<const char*, QLineEdit*> plan[] = {{"Ihre Einnahmen:", dfEinnahmen}, {"Ihre Ausgaben:", dfAusgaben}, {"Überschuss:", dfUeberschuss}};
    int zeile = 1;
    for (const auto& [text, f] : plan) {
        g->addWidget(new QLabel(QString::fromUtf8(text), this), zeile, 0);
        // The row advances only here, after the caption has used it, so caption and field share
        // rows 1 to 3. The real monthly figures use the same rows two columns further right.
        g->addWidget(f, zeile++, 1);
    }
    g->addWidget(new QLabel(QStringLiteral("<b>Ihr realer Überschuss:</b>"), this), 0, 2, 1, 2);
    for (int i = 0; i < 3; ++i) {
        lblMonat[size_t(i)] = new QLabel(this);
        lblMonat[size_t(i)]->setObjectName(QStringLiteral("lblMonat%1").arg(i + 1));
        // The temporary byte array lives until the end of this statement, and feld copies the name
        // into a QString before that.
        dfMonat[size_t(i)] = feld(QStringLiteral("dfMonat%1").arg(i + 1).toLatin1().constData());
        g->addWidget(lblMonat[size_t(i)], i + 1, 2);
        g->addWidget(dfMonat[size_t(i)], i + 1, 3);
    }
    lblHinweis = new QLabel(this);
    lblHinweis->setObjectName(QStringLiteral("lblHinweis"));
    lblHinweis->setWordWrap(true);
    lblHinweis->setTextFormat(Qt::RichText);
    lblHinweis->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    lblHinweis->setMinimumWidth(260);
    g->addWidget(lblHinweis, 0, 4, 4, 1);
    g->setColumnStretch(4, 1);
    connect(lblHinweis, &QLabel::linkActivated, this, &TFrameZahlungenUebersicht::lblHinweisAnchorClick);
}

void TFrameZahlungenUebersicht::Betrag(QLineEdit* feld, double wert)
{
    feld->setText(germanLocale().toString(RoundTo(2, wert), 'f', 2) + QStringLiteral(" €"));
    // The else branch matters because the fields are reused: an empty style sheet removes the red
    // left by an earlier negative value.
    feld->setStyleSheet(toCents(wert) < 0 ? QStringLiteral("color:#FF0000;") : QString());
}

void TFrameZahlungenUebersicht::LoadDaten(int kontoId)
{
    try {
        // The calculation comes before any field is written. If it throws, the panel and m_werte
        // keep their previous contents, and the error goes to the log without reaching the caller.
        m_werte = BerechneZahlungenUebersicht(GlobalDatabase, kontoId, nowDayNumber());
        Betrag(dfEinnahmen, m_werte.Einnahmen);
        Betrag(dfAusgaben, m_werte.Ausgaben);
        Betrag(dfUeberschuss, m_werte.Ueberschuss);
        for (size_t i = 0; i < 3; ++i) {
            lblMonat[i]->setText(m_werte.Monate[i] + QLatin1Char(':'));
            Betrag(dfMonat[i], m_werte.Real[i]);
        }
        lblHinweis->setText(controls::MiniHtmlToRichText(m_werte.Hinweis));
    } catch (const std::exception& e) {
        LogException(e, QStringLiteral("TFrameZahlungenUebersicht.LoadDaten"));
    }
}

void TFrameZahlungenUebersicht::lblHinweisAnchorClick(const QString& anker)
{
    TProgrammbefehle& befehle = TProgrammbefehle::Instance();
    // The page is refreshed only when the command reports that it ran; the refresh goes through
    // the history's current entry, so it reaches whichever page holds this frame. Other anchors
    // than the two named here are ignored.
    if (anker == QLatin1String("mNeu")) {
        // The regular-payments assistant, then the page shown is refreshed.
        if (ExecuteProgrammbefehl(befehle.FindComponent(QStringLiteral("mRegelmBuch"))) == TCommandResult::Ran)
            TObjHistory::Instance().RefreshCurrent();
    } else if (anker == QLatin1String("mPrognose")) {
        ExecuteProgrammbefehl(befehle.FindComponent(QStringLiteral("mPrognose")));
    }
}

} // namespace px::planning
