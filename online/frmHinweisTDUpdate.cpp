/*
 * Builds a form with a word-wrapped rich-text label above a single OK button; the text is made
 * once, from the location given to the constructor.
 */
#include "online/frmHinweisTDUpdate.h"

#include "controls/set/uVeltrumHtml.h"
#include "online/uTrandor.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace px::online {

TFormHinweisTDUpdate::TFormHinweisTDUpdate(const QString& ort, QWidget* parent)
    : shell::TPXForm(QStringLiteral("FormHinweisTDUpdate"), parent)
{
    setWindowTitle(QStringLiteral("Online-Banking Update"));
    auto* l = new QVBoxLayout(this);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("HTMLabel"));
    m_text->setWordWrap(true);
    m_text->setTextFormat(Qt::RichText);
    // The location is shown as text, never as a link the notice would follow.
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The label is fixed to rich text, so the notice's text is converted to that form first.
    m_text->setText(controls::MiniHtmlToRichText(UpdateHinweisText(ort)));
    m_text->setMinimumWidth(420);
    l->addWidget(m_text);
    auto* box = new QDialogButtonBox(this);
    QPushButton* ok = box->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("btnOk"));
    ok->setDefault(true);
    // OK has the accept role, so a click makes the box emit accepted, which closes the form as
    // accepted.
    connect(box, &QDialogButtonBox::accepted, this, &QDialog::accept);
    l->addWidget(box);
}

} // namespace px::online
