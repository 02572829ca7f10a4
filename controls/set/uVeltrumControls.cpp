#include "controls/set/uVeltrumControls.h"

#include "controls/grids/GridStyle.h"

#include "controls/set/uEditLogic.h"
#include "base/MsgBox.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace px::controls {

namespace {

UrlOpener& urlOpener()
{
    static UrlOpener opener;
    return opener;
}

const QString kEditStyle = QStringLiteral(
    "%1 { border: 1px solid #D4D0C8; }"
    "%1:disabled { background: #EEEEEE; color: black; }"
    "%1:focus { background: #F3F7FE; color: black; }");

} // namespace

UrlOpener SetUrlOpener(UrlOpener opener)
{
    UrlOpener previous = urlOpener();
    urlOpener() = std::move(opener);
    return previous;
}

bool OpenUrlOnDesktop(const QString& address)
{
    if (!IsSafeExternalLink(address))
        return false;
    const QUrl url(address.trimmed());
    if (urlOpener())
        return urlOpener()(url);
    return QDesktopServices::openUrl(url);
}

void ApplyControlFont(QWidget* w, bool bold, bool keepSize)
{
    QFont f = w->font();
    f.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    if (!keepSize)
        f.setPointSize(8);
    f.setBold(bold);
    w->setFont(f);
}

// ---- hint ----

void TAdvancedHint::ShowInPanel() const
{
    if (!Hinweis.isEmpty() && AnzeigeFenster)
        AnzeigeFenster->SetHTMLText({Hinweis});
}

void TAdvancedHint::ClearPanel() const
{
    if (!Hinweis.isEmpty() && AnzeigeFenster)
        AnzeigeFenster->ClearHTML();
}

// ---- HTML text ----

TVeltrumHTMLStaticText::TVeltrumHTMLStaticText(QWidget* parent) : QLabel(parent)
{
    ApplyControlFont(this);
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setOpenExternalLinks(false);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setFocusPolicy(Qt::NoFocus);
    QObject::connect(this, &QLabel::linkActivated, this, [this](const QString& anchor) { AnchorClicked(anchor); });
}

void TVeltrumHTMLStaticText::SetHTMLText(const QStringList& lines)
{
    m_lines = lines;
    setText(MiniHtmlToRichText(lines.join(QString()), Images));
}

void TVeltrumHTMLStaticText::AddLine(const QString& line)
{
    m_lines << line;
    SetHTMLText(m_lines);
}

void TVeltrumHTMLStaticText::AnchorClicked(const QString& anchor)
{
    const AnchorRoute route = RouteAnchor(anchor, AutoShellExecute, BuiltInContent, bool(OnAnchorClick));
    if (route == AnchorRoute::OpenExternal && OpenUrlOnDesktop(anchor))
        return;
    if (route != AnchorRoute::Ignore && BuiltInContent && OnAnchorClick)
        OnAnchorClick(this, anchor);
}

TVeltrumAdvPanel::TVeltrumAdvPanel(QWidget* parent) : QFrame(parent), m_text(new TVeltrumHTMLStaticText(this))
{
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(4, 4, 4, 4);
    l->addWidget(m_text);
}

// ---- members ----

TVeltrumButton::TVeltrumButton(QWidget* parent) : THinted<QPushButton>(parent)
{
    ApplyControlFont(this);
    resize(100, 25);
}

TVeltrumMaskEdit::TVeltrumMaskEdit(QWidget* parent) : THinted<QLineEdit>(parent)
{
    ApplyControlFont(this);
    setStyleSheet(kEditStyle.arg(QStringLiteral("QLineEdit")));
}

TVeltrumCombobox::TVeltrumCombobox(QWidget* parent) : THinted<QComboBox>(parent)
{
    ApplyControlFont(this);
    setStyleSheet(QStringLiteral("QComboBox { border: 1px solid #D4D0C8; } QComboBox:disabled { background: #EEEEEE; color: black; }"
                                 "QComboBox:focus { background: #F3F7FE; color: black; }"));
}

TVeltrumIntSpinEdit::TVeltrumIntSpinEdit(QWidget* parent) : THinted<QSpinBox>(parent)
{
    ApplyControlFont(this);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

TVeltrumFloatSpinEdit::TVeltrumFloatSpinEdit(QWidget* parent) : THinted<QDoubleSpinBox>(parent)
{
    ApplyControlFont(this);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setLocale(QLocale(QLocale::German, QLocale::Germany));
    setRange(-1e15, 1e15);
}

void TVeltrumFloatSpinEdit::ClampValue()
{
    if (value() < MinValue)
        setValue(MinValue);
    else if (value() > MaxValue)
        setValue(MaxValue);
}

TVeltrumCheckbox::TVeltrumCheckbox(QWidget* parent) : THinted<QCheckBox>(parent) { ApplyControlFont(this); }

TVeltrumRadioButton::TVeltrumRadioButton(QWidget* parent) : THinted<QRadioButton>(parent)
{
    ApplyControlFont(this, false, true);
}

TVeltrumGroupBox::TVeltrumGroupBox(QWidget* parent) : THinted<QGroupBox>(parent) { ApplyControlFont(this, false, true); }

TVeltrumMemo::TVeltrumMemo(QWidget* parent) : THinted<QPlainTextEdit>(parent) { ApplyControlFont(this); }

TVeltrumPanel::TVeltrumPanel(QWidget* parent) : THinted<QFrame>(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
}

TVeltrumClientHeader::TVeltrumClientHeader(QWidget* parent)
    : THinted<QFrame>(parent), GradientEnd(WinColor(0x00D6B594))
{
    ApplyControlFont(this, true);
    setFixedHeight(35);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    auto line = [this](const QColor& c) {
        auto* f = new QFrame(this);
        f->setFixedHeight(1);
        f->setAutoFillBackground(true);
        QPalette p = f->palette();
        p.setColor(QPalette::Window, c);
        f->setPalette(p);
        return f;
    };
    const QColor gray(0x80, 0x80, 0x80);
    const QColor light = WinColor(0x00D4D0C8);
    l->addWidget(line(gray));
    l->addWidget(line(light));
    l->addStretch(1);
    l->addWidget(line(light));
    l->addWidget(line(gray));
}

void TVeltrumClientHeader::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    QLinearGradient g(0, 0, width(), 0);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, GradientEnd);
    p.fillRect(rect(), g);
    QFrame::paintEvent(e);
}

TVeltrumPageCaption::TVeltrumPageCaption(QWidget* parent) : QLabel(parent)
{
    QFont f = font();
    f.setFamilies({QStringLiteral("Verdana"), QStringLiteral("DejaVu Sans")});
    f.setPointSize(10);
    f.setBold(true);
    setFont(f);
    setFixedHeight(30);
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setText(QStringLiteral("  "));
}

TVeltrumLabel::TVeltrumLabel(QWidget* parent) : QLabel(parent)
{
    ApplyControlFont(this);
    setFixedHeight(21);
}

void TVeltrumLabel::Click()
{
    if (OnClick)
        OnClick(this);
    if (!ShellExecute.isEmpty())
        OpenUrlOnDesktop(ShellExecute); // anything but http(s) and mailto is not opened
}

void TVeltrumLabel::mouseReleaseEvent(QMouseEvent* e)
{
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()))
        Click();
}

void TVeltrumLabel::enterEvent(QEnterEvent* e)
{
    QLabel::enterEvent(e);
    if (Hottrack) {
        QFont f = font();
        f.setUnderline(true);
        setFont(f);
    }
}

void TVeltrumLabel::leaveEvent(QEvent* e)
{
    QLabel::leaveEvent(e);
    if (font().underline()) {
        QFont f = font();
        f.setUnderline(false);
        setFont(f);
    }
}

// ---- grids ----

void TVeltrumGridRowColor::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const bool selected = option->state.testFlag(QStyle::State_Selected);
    option->backgroundBrush = GridRowColor(index.row(), selected);
    if (selected) {
        option->state &= ~QStyle::State_Selected; // our colour, not the style's highlight
        option->palette.setColor(QPalette::Text, Qt::black);
    }
    if (OnCustomDrawCell)
        OnCustomDrawCell(index, *option);
}

namespace {
template <class View>
void styleGrid(View* v)
{
    ApplyControlFont(v);
    v->setFrameShape(QFrame::Box);
    StyleGridHeaders(v);
}
} // namespace

TVeltrumDBGrid::TVeltrumDBGrid(QWidget* parent)
    : THinted<QTableView>(parent), m_rowColor(new TVeltrumGridRowColor(this))
{
    styleGrid(this);
    setItemDelegate(m_rowColor);
}

TVeltrumDBTreeList::TVeltrumDBTreeList(QWidget* parent)
    : THinted<QTreeView>(parent), m_rowColor(new TVeltrumGridRowColor(this))
{
    styleGrid(this);
    setItemDelegate(m_rowColor);
}

// ---- image ----

void TVeltrumPictureResource::SetDateiname(const QString& v)
{
    if (v == m_dateiname)
        return;
    m_dateiname = v;
    if (!Loading)
        LoadPicture();
}

void TVeltrumPictureResource::SetResourceID(int v)
{
    if (v == m_resourceId)
        return;
    m_resourceId = v;
    if (v != 0)
        m_resourceName.clear();
    if (!Loading)
        LoadPicture();
}

void TVeltrumPictureResource::SetResourceName(const QString& v)
{
    if (v == m_resourceName)
        return;
    m_resourceName = v;
    if (!v.isEmpty())
        m_resourceId = 0;
    if (!Loading)
        LoadPicture();
}

bool TVeltrumPictureResource::IsComplete() const
{
    return !m_dateiname.isEmpty() && (!m_resourceName.isEmpty() || m_resourceId != 0);
}

void TVeltrumPictureResource::LoadPicture()
{
    m_library.clear();
    if (!IsComplete())
        return;
    const QString expanded = QFileInfo(m_dateiname).absoluteFilePath();
    const QStringList candidates{m_dateiname, expanded,
                                 QDir(QCoreApplication::applicationDirPath()).filePath(m_dateiname)};
    for (const QString& c : candidates) {
        if (QFileInfo(c).isDir()) {
            m_library = c;
            break;
        }
    }
    if (m_library.isEmpty()) {
        MsgBox(QStringLiteral("Datei nicht gefunden: ") + expanded, mtError, mbOk);
        return;
    }
    const QString base = m_resourceName.isEmpty() ? QString::number(m_resourceId) : m_resourceName;
    const QDir dir(m_library);
    QPixmap pm;
    for (const char* ext : {".bmp", ".png", ".jpg"}) {
        const QString file = dir.filePath(base + QLatin1String(ext));
        if (QFileInfo::exists(file) && pm.load(file, ext == QByteArrayView(".jpg") ? "JPG" : nullptr))
            break;
    }
    if (pm.isNull()) {
        MsgBox(QStringLiteral("Resource kann nicht geladen werden: %1 (%2)").arg(m_resourceName).arg(m_resourceId),
               mtError, mbOk);
        return;
    }
    m_image->setPixmap(pm);
}

TVeltrumImage::TVeltrumImage(QWidget* parent) : QLabel(parent), m_resource(this) {}

void TVeltrumImage::Loaded()
{
    m_resource.Loading = false;
    m_resource.LoadPicture();
}

} // namespace px::controls
