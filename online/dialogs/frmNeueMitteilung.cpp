#include "online/dialogs/frmNeueMitteilung.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace px::online {

namespace {
const QString kFrage = QStringLiteral("Bitte geben Sie für das Konto \"%1\" Ihren Mitteilungstext ein:");
QString Rest(int n) { return QStringLiteral("(noch %1 Zeichen)").arg(n); }
} // namespace

TFormNeueMitteilung::TFormNeueMitteilung(QWidget* parent) : shell::TPXForm(QStringLiteral("FormNeueMitteilung"), parent)
{
    setWindowTitle(QStringLiteral("Mitteilung erzeugen"));
    auto* l = new QVBoxLayout(this);
    m_label = new QLabel(this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setWordWrap(true);
    l->addWidget(m_label);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("dxMemoMitteilung"));
    m_memo->installEventFilter(this);
    l->addWidget(m_memo);
    m_count = new QLabel(Rest(kMitteilungMax), this);
    m_count->setObjectName(QStringLiteral("LabelCount"));
    l->addWidget(m_count);
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    m_ok = new QPushButton(QStringLiteral("&Ok"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    m_abbrechen = new QPushButton(QStringLiteral("A&bbrechen"), this);
    m_abbrechen->setObjectName(QStringLiteral("btnAbbrechen"));
    knoepfe->addWidget(m_ok);
    knoepfe->addWidget(m_abbrechen);
    l->addLayout(knoepfe);
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_abbrechen, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_memo, &QPlainTextEdit::textChanged, this, &TFormNeueMitteilung::TextGeaendert);
    resize(420, 260);
    SetKontoName(QString());
    m_abbrechen->setFocus();
}

void TFormNeueMitteilung::SetKontoName(const QString& name)
{
    m_kontoName = name.isEmpty() ? QStringLiteral("das ausgewählte Konto") : name;
    m_label->setText(kFrage.arg(m_kontoName));
}

QString TFormNeueMitteilung::GetMitteilung() const { return m_memo->toPlainText(); }

void TFormNeueMitteilung::TextGeaendert()
{
    QString text = m_memo->toPlainText();
    if (text.size() > kMitteilungMax) {
        // A paste or the 256th key press: the first 255 characters stay.
        text.truncate(kMitteilungMax);
        const QSignalBlocker block(m_memo);
        m_memo->setPlainText(text);
        m_memo->moveCursor(QTextCursor::End);
    }
    m_count->setText(Rest(kMitteilungMax - int(text.size())));
}

bool TFormNeueMitteilung::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_memo && e->type() == QEvent::FocusIn)
        shell::SetEditColorFocus(m_memo);
    else if (o == m_memo && e->type() == QEvent::FocusOut)
        shell::SetEditColorNormal(m_memo);
    return shell::TPXForm::eventFilter(o, e);
}

} // namespace px::online
