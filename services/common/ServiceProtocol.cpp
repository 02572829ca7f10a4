#include "services/common/ServiceProtocol.h"

#include "services/common/ServiceLog.h"

#include <QCryptographicHash>

#include <cstring>

namespace px::services {

namespace {

const char* const kOverflowText = "Der globale Datenpuffer ist zu klein";

std::size_t TextLength(const char* buffer, std::int32_t size)
{
    // The request may lack its terminator: it never reaches beyond the buffer.
    const void* end = std::memchr(buffer, 0, std::size_t(size));
    return end ? std::size_t(static_cast<const char*>(end) - buffer) : std::size_t(size);
}

} // namespace

ServiceProtocol::ServiceProtocol(QString undefinedText) : m_undefinedText(std::move(undefinedText)) {}

void ServiceProtocol::Register(const QString& name, Function function)
{
    m_functions.insert(name, std::move(function));
}

QByteArray ServiceProtocol::OverflowAnswer(int neededSize)
{
    tKeyValueBearbeitung kv;
    kv.AddInteger(QStringLiteral("RC"), kRcOverflow);
    kv.AddString(QStringLiteral("RCText"), QString::fromUtf8(kOverflowText));
    kv.AddInteger(QStringLiteral("NeededSize"), neededSize);
    return kv.GetText().toUtf8();
}

int ServiceProtocol::WriteAnswer(const QByteArray& answer, char* buffer, std::int32_t size, bool* overflowed)
{
    if (overflowed)
        *overflowed = false;
    if (!buffer || size < 1)
        return 0;
    const qint64 needed = qint64(answer.size()) + 1;
    const QByteArray* text = &answer;
    QByteArray overflow;
    if (needed >= size) {
        if (overflowed)
            *overflowed = true;
        overflow = OverflowAnswer(int(qMin<qint64>(needed, INT32_MAX)));
        if (qint64(overflow.size()) + 1 > size)
            return 0;
        text = &overflow;
    }
    std::memcpy(buffer, text->constData(), std::size_t(text->size()));
    buffer[text->size()] = '\0';
    return int(text->size()) + 1;
}

void ServiceProtocol::ReplyText(const QString& given)
{
    QString text = given;
    if (m_oneLine) {
        text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text.replace(QLatin1Char('\r'), QLatin1Char(' '));
        text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    m_lastFull = text;
    const int written = WriteAnswer(text.toUtf8(), m_buffer, m_size, &m_lastOverflow);
    if (written > 0) {
        m_wrote = true;
        m_lastAnswerSize = written;
    }
}

void ServiceProtocol::Reply()
{
    ReplyText(m_answer.GetText());
}

void ServiceProtocol::ReplyError(std::int32_t rc, const QString& text)
{
    m_answer.Clear();
    m_answer.AddInteger(QStringLiteral("RC"), rc);
    m_answer.AddString(QStringLiteral("RCText"), text);
    Reply();
}

bool ServiceProtocol::ReplyOutsideCall(const tKeyValueBearbeitung& answer) noexcept
{
    if (!m_busy.load() || m_owner.load() != std::this_thread::get_id())
        return false;
    try {
        m_answer = answer;
        Reply();
        return true;
    } catch (...) {
        return false;
    }
}

void ServiceProtocol::Dispatch()
{
    const auto it = m_functions.constFind(m_request.GetString(QStringLiteral("Funktion")));
    if (it == m_functions.constEnd()) {
        ReplyUndefined();
        return;
    }
    it.value()(*this);
    if (m_after)
        m_after(*this);
}

void ServiceProtocol::Run(char** bufferVar, const std::int32_t* sizeVar) noexcept
{
    if (!bufferVar || !sizeVar)
        return;
    char* const buffer = *bufferVar;
    const std::int32_t size = *sizeVar;
    if (!buffer || size < 1)
        return;

    bool idle = false;
    if (!m_busy.compare_exchange_strong(idle, true)) {
        try {
            tKeyValueBearbeitung busy;
            busy.AddInteger(QStringLiteral("RC"), -1);
            busy.AddString(QStringLiteral("RCText"), m_undefinedText);
            WriteAnswer(busy.GetText().toUtf8(), buffer, size);
        } catch (...) {
            qWarning("service entry: the busy answer could not be written");
        }
        return;
    }
    m_owner.store(std::this_thread::get_id());
    m_buffer = buffer;
    m_size = size;
    m_wrote = false;
    m_lastOverflow = false;
    m_lastAnswerSize = 0;
    m_timer.start();

    try {
        const QByteArray raw(buffer, qsizetype(TextLength(buffer, size)));
        m_request.SetText(QString::fromUtf8(raw));
        if (m_log)
            m_log->Write(QStringLiteral("Request"), m_request.GetText());
        m_maxRequest = qMax(m_maxRequest, int(raw.size()) + 1);

        // The digest matters only while an overflowed answer is kept or when this one overflows.
        const bool wieder = !m_keptDigest.isEmpty() && QCryptographicHash::hash(raw, QCryptographicHash::Sha256) == m_keptDigest;
        if (wieder) {
            ReplyText(m_keptAnswer);
        } else {
            m_keptDigest.clear();
            m_keptAnswer.clear();
            m_answer.Clear();
            Dispatch();
        }
        if (m_lastOverflow) {
            if (!wieder)
                m_keptDigest = QCryptographicHash::hash(raw, QCryptographicHash::Sha256);
            m_keptAnswer = m_lastFull;
        } else {
            m_keptDigest.clear();
            m_keptAnswer.clear();
        }
    } catch (...) {
        try {
            m_keptDigest.clear();
            m_keptAnswer.clear();
            ReplyUndefined();
        } catch (...) {
            qWarning("service entry: the failure answer could not be written");
        }
    }

    try {
        if (m_log) {
            const QByteArray now(buffer, qsizetype(TextLength(buffer, size)));
            m_log->WriteElapsed(double(m_timer.nsecsElapsed()) / 1e9, QString::fromUtf8(now));
        }
    } catch (...) {
        qWarning("service entry: the answer could not be logged");
    }
    m_maxAnswer = qMax(m_maxAnswer, m_wrote ? m_lastAnswerSize : int(size));
    m_buffer = nullptr;
    m_size = 0;
    m_owner.store(std::thread::id{});
    m_busy.store(false);
}

} // namespace px::services
