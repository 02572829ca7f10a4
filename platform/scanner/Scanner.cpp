#include "platform/scanner/Scanner.h"

#include <QCoreApplication>

#include <QByteArray>
#include <chrono>
#include <cstring>
#include <thread>
#include <sane/sane.h>
#include <sane/saneopts.h>

namespace px::platform {

namespace {

QString StatusText(SANE_Status s) { return QString::fromUtf8(sane_strstatus(s)); }

// Sets one option by name from a value of the option's own type; unknown or inactive options are skipped.
SANE_Status SetzeOption(SANE_Handle h, const QString& name, const QVariant& wert)
{
    const QByteArray n = name.toUtf8();
    for (SANE_Int i = 1;; ++i) {
        const SANE_Option_Descriptor* d = sane_get_option_descriptor(h, i);
        if (!d)
            return SANE_STATUS_UNSUPPORTED;
        if (!d->name || std::strcmp(d->name, n.constData()) != 0)
            continue;
        if (!SANE_OPTION_IS_SETTABLE(d->cap) || !SANE_OPTION_IS_ACTIVE(d->cap))
            return SANE_STATUS_UNSUPPORTED;
        switch (d->type) {
        case SANE_TYPE_BOOL: {
            SANE_Bool b = wert.toBool() ? SANE_TRUE : SANE_FALSE;
            return sane_control_option(h, i, SANE_ACTION_SET_VALUE, &b, nullptr);
        }
        case SANE_TYPE_INT: {
            SANE_Int v = wert.toInt();
            return sane_control_option(h, i, SANE_ACTION_SET_VALUE, &v, nullptr);
        }
        case SANE_TYPE_FIXED: {
            SANE_Fixed v = SANE_FIX(wert.toDouble());
            return sane_control_option(h, i, SANE_ACTION_SET_VALUE, &v, nullptr);
        }
        case SANE_TYPE_STRING: {
            QByteArray v = wert.toString().toUtf8();
            v.resize(qMax<qsizetype>(v.size() + 1, d->size), '\0');
            return sane_control_option(h, i, SANE_ACTION_SET_VALUE, v.data(), nullptr);
        }
        default: return SANE_STATUS_UNSUPPORTED;
        }
    }
}

} // namespace

Scanner& Scanner::instance()
{
    static Scanner s;
    return s;
}

Scanner::~Scanner() { shutdown(); }

bool Scanner::init()
{
    if (m_init)
        return true;
    SANE_Int version = 0;
    m_init = sane_init(&version, nullptr) == SANE_STATUS_GOOD;
    // SANE ends while the program's application object goes, not among the static destructors at exit:
    // by then some backends have destroyed their own state and sane_exit crashes in them.
    static bool nachDerAnwendung = false;
    if (m_init && !nachDerAnwendung && QCoreApplication::instance()) {
        nachDerAnwendung = true;
        qAddPostRoutine([] { Scanner::instance().shutdown(); });
    }
    return m_init;
}

void Scanner::shutdown()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_init)
        sane_exit();
    m_init = false;
}

QList<ScanDevice> Scanner::devices()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    QList<ScanDevice> r;
    if (!init())
        return r;
    const SANE_Device** liste = nullptr;
    if (sane_get_devices(&liste, SANE_TRUE) != SANE_STATUS_GOOD || !liste)
        return r;
    for (int i = 0; liste[i]; ++i)
        r << ScanDevice{QString::fromUtf8(liste[i]->name), QString::fromUtf8(liste[i]->vendor), QString::fromUtf8(liste[i]->model),
                        QString::fromUtf8(liste[i]->type)};
    return r;
}

void Scanner::cancel()
{
    m_cancel = true;
    // Only once the device delivers: backends kill their reader thread on a cancel, and one killed
    // while it starts can leave the allocator locked. Before that the read loop sees the flag.
    std::lock_guard<std::mutex> lock(m_handleMutex);
    if (void* h = m_handle.load(); h && m_liest)
        sane_cancel(static_cast<SANE_Handle>(h));
}

bool Scanner::acquire(const QString& device, const ScanOptions& o, QImage& bild, QString& fehler)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    bild = QImage();
    fehler.clear();
    if (!init()) {
        fehler = QStringLiteral("SANE ist nicht verfügbar.");
        return false;
    }
    // Cleared before busy shows: a cancel seen as soon as busy is true must not be wiped out.
    m_cancel = false;
    m_busy = true;
    SANE_Handle h = nullptr;
    SANE_Status s = sane_open(device.toUtf8().constData(), &h);
    if (s != SANE_STATUS_GOOD) {
        m_busy = false;
        fehler = StatusText(s);
        return false;
    }
    if (!o.source.isEmpty())
        SetzeOption(h, QStringLiteral(SANE_NAME_SCAN_SOURCE), o.source);
    if (!o.mode.isEmpty())
        SetzeOption(h, QStringLiteral(SANE_NAME_SCAN_MODE), o.mode);
    if (o.resolution > 0)
        SetzeOption(h, QStringLiteral(SANE_NAME_SCAN_RESOLUTION), o.resolution);
    for (auto it = o.extra.begin(); it != o.extra.end(); ++it)
        SetzeOption(h, it.key(), it.value());
    m_handle = h;
    bool ok = false;
    if (m_cancel) {
        s = SANE_STATUS_CANCELLED;
    } else {
        s = sane_start(h);
    }
    QByteArray daten;
    SANE_Parameters p{};
    if (s == SANE_STATUS_GOOD)
        s = sane_get_parameters(h, &p);
    if (s == SANE_STATUS_GOOD) {
        SANE_Byte puffer[32768];
        for (;;) {
            SANE_Int n = 0;
            s = sane_read(h, puffer, sizeof puffer, &n);
            if (n > 0)
                daten.append(reinterpret_cast<const char*>(puffer), n);
            if (s != SANE_STATUS_GOOD)
                break;
            m_liest = true;
            // A cancel that came before the device delivered is carried out here.
            if (m_cancel) {
                s = SANE_STATUS_CANCELLED;
                break;
            }
        }
        if (s == SANE_STATUS_EOF)
            s = SANE_STATUS_GOOD;
    }
    if (s == SANE_STATUS_GOOD && !m_cancel) {
        const int breite = p.pixels_per_line, bpl = p.bytes_per_line;
        const int zeilen = p.lines > 0 ? p.lines : (bpl > 0 ? int(daten.size() / bpl) : 0);
        if (breite > 0 && zeilen > 0 && daten.size() >= qsizetype(bpl) * zeilen && p.last_frame) {
            if (p.format == SANE_FRAME_RGB && p.depth == 8) {
                bild = QImage(breite, zeilen, QImage::Format_RGB888);
                for (int y = 0; y < zeilen; ++y)
                    std::memcpy(bild.scanLine(y), daten.constData() + qsizetype(y) * bpl, size_t(breite) * 3);
                ok = true;
            } else if (p.format == SANE_FRAME_GRAY && p.depth == 8) {
                bild = QImage(breite, zeilen, QImage::Format_Grayscale8);
                for (int y = 0; y < zeilen; ++y)
                    std::memcpy(bild.scanLine(y), daten.constData() + qsizetype(y) * bpl, size_t(breite));
                ok = true;
            } else if (p.format == SANE_FRAME_GRAY && p.depth == 1) {
                bild = QImage(breite, zeilen, QImage::Format_Mono);
                for (int y = 0; y < zeilen; ++y) {
                    // SANE's 1 is black, QImage's Mono 1 is white by its default colour table.
                    uchar* z = bild.scanLine(y);
                    for (int x = 0; x < (breite + 7) / 8; ++x)
                        z[x] = uchar(~uchar(daten[qsizetype(y) * bpl + x]));
                }
                ok = true;
            } else {
                fehler = QStringLiteral("Das Bildformat des Scanners wird nicht unterstützt.");
            }
        } else {
            fehler = QStringLiteral("Der Scanner hat kein vollständiges Bild geliefert.");
        }
    } else if (m_cancel || s == SANE_STATUS_CANCELLED) {
        fehler = QStringLiteral("abgebrochen");
    } else {
        fehler = StatusText(s);
    }
    // A device that failed before it delivered may still be starting its reader thread; a cancel
    // kills that thread at once, and one killed inside the allocator hangs the program.
    if (!m_liest && s != SANE_STATUS_GOOD && s != SANE_STATUS_CANCELLED)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    {
        std::lock_guard<std::mutex> handleLock(m_handleMutex);
        m_handle = nullptr;
        m_liest = false;
    }
    sane_cancel(h);
    sane_close(h);
    m_busy = false;
    return ok;
}

} // namespace px::platform
