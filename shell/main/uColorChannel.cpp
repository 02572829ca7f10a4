#include "shell/main/uColorChannel.h"

#include "base/GuiParams.h"
#include "shell/main/uSingleInstance.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

namespace px::shell {

const QStringList& FarbKanalAntwortKeys()
{
    static const QStringList keys = QStringLiteral(
        "fa_WillkommenLinksStart fa_WillkommenLinksEnd fa_WillkommenMitte fa_WillkommenUnten fa_WillkommenText "
        "fa_SzBlockTitleRahmenLinksStart fa_SzBlockTitleRahmenLinksEnd fa_BalkenUntenStartseite fa_PXStartFontColor "
        "faRahmenButtonFocus faRahmenButtonMouseOver faRahmenEingabe faHintergrundEingabeFocus "
        "faHintergrundEmbeddedHelp faRahmenCheckRadio faRahmenCheckRadioFocus faRahmenCheckRadioMouseOver "
        "faKarteiTab faKarteiTabAktiv faKarteiTabAktivMarkierung faTextStandard faHintergrund0 faHintergrund1 "
        "faHintergrund2 faHintergrund3 faHintergrundAssistentHeader faHintergrundAssistentBody "
        "faHintergrundAssistentFooter faTabelleGeradeZeile faTabelleUngeradeZeile faTabelleMarkiert "
        "faTabelleHeader faTabelleHeaderText faTabelleRahmen faTabelleRahmenFeld fa_Hintergrund "
        "fa_panelHintergrund fa_BalkenStart fa_BalkenEnd fa_Balken fa_Markierung fa_textfarbe fa_textfarbeMar "
        "fa_caption fa_captiontext fa_Unterueberschrift fa_FCUeberschrift fa_TitelStart fa_TitelEnd fa_ROT "
        "fa_Gruen fa_BlauAuswertung fa_Gesamtverlauf fa_SymbolleisteStart fa_SymbolleisteEnd "
        "fa_ArbeitspanelSchrift fa_UngeradeZeile fa_GeradeZeile fa_ButtonRahmen fa_ButtonBackground "
        "fa_StartseiteOben fa_lastschrift fa_ueberweisung fa_SymbolleisteFontcolor fa_Schaltzentrale "
        "fa_SchaltzentraleColor fa_KontenLinkFarbe fa_Anmeldeoben fa_HeaderPanel fa_HeaderPanel2 "
        "fa_SchaltzentralePanel fa_SchaltzentraleTPXPanel fa_KontenlisteHeaderFont fa_KontenlisteUngerade "
        "fa_KontenlisteGerade fa_KontenlisteGridFont fa_KontenlisteGridHyperlinkFont fa_KontenlisteLineColor "
        "fa_TerminKalenderTag fa_TerminKalenderNichtAktMonat fa_TerminKalenderHeute fa_TerminKalenderWochenende "
        "fa_TerminKalenderBgNichtAktMonat fa_TerminKalenderBgTag").split(QLatin1Char(' '));
    return keys;
}

const QStringList& FarbKanalKeys()
{
    static const QStringList keys = FarbKanalAntwortKeys() + QStringList{QStringLiteral("fa_SchaltzentraleTPXPanelFont")};
    return keys;
}

QString FarbWerteText()
{
    QStringList parts;
    for (const QString& k : FarbKanalAntwortKeys())
        parts << k + QLatin1Char('=') + QString::number(faColor(k));
    return parts.join(QLatin1Char(','));
}

TFarbNachricht ApplyFarbNachricht(const QString& text)
{
    TFarbNachricht r;
    r.answerRequested = text.contains(QStringLiteral("VvlnNj"));
    for (const QString& k : FarbKanalKeys()) {
        if (!text.contains(k + QLatin1Char('=')))
            continue;
        const QString rest = text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
        bool ok = false;
        const qlonglong v = rest.toLongLong(&ok);
        // Colours are 32-bit values; the tool may send them signed.
        if (!ok || v < -2147483648LL || v > 0xFFFFFFFFLL) {
            r.refused = true;
            continue;
        }
        setFaColor(k, PxColor(quint32(v)));
        r.key = k;
    }
    return r;
}

TColorChannel::TColorChannel(QObject* parent) : QObject(parent) {}
TColorChannel::~TColorChannel() { Close(); }

QString TColorChannel::DefaultServerName()
{
    return QFileInfo(DefaultInstanceNames().serverName).dir().filePath(QStringLiteral("pennox-farbwerte.sock"));
}

bool TColorChannel::Open(const QString& serverName)
{
    Close();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName);
    if (!m_server->listen(serverName)) {
        Close();
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = m_server->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            // One message a line; the answer goes back to whoever asked.
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                while (s->canReadLine()) {
                    const QString line = QString::fromUtf8(s->readLine()).trimmed();
                    const TFarbNachricht r = ApplyFarbNachricht(line);
                    if (r.answerRequested) {
                        s->write(FarbWerteText().toUtf8() + '\n');
                        s->flush();
                    }
                    if (!r.key.isEmpty())
                        emit colorsChanged();
                }
                if (s->bytesAvailable() > 65536)
                    s->abort();
            });
        }
    });
    return true;
}

void TColorChannel::Close()
{
    delete m_server;
    m_server = nullptr;
}

bool TColorChannel::IsOpen() const { return m_server && m_server->isListening(); }

} // namespace px::shell
