/*
 * Derives the text forms in which passwords are kept and checks a typed password against one of
 * them. HashPassword and VerifyPassword form a pair: the first writes the scheme, iterations, salt
 * and hash into one text, and the second reads them back and repeats the derivation.
 * ScramSha256Secret stands apart and builds the secret a PostgreSQL server stores for a role.
 */
#include "password_hash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QStringList>

namespace {

const QString kScheme = QStringLiteral("pbkdf2-sha256");
// Applies to new hashes only. VerifyPassword takes the count from the stored text, so hashes made
// with another count still verify after a change here.
constexpr int kIterations = 60000;
constexpr int kSaltBytes = 16;
// The output size of SHA-256. Stored hashes of another length fail in sameBytes, so changing this
// makes the existing ones useless.
constexpr int kHashBytes = 32;

constexpr int kScramIterations = 4096;

QByteArray randomSalt()
{
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->generate(salt.begin(), salt.end());
    return salt;
}

QByteArray derive(const QString& password, const QByteArray& salt, int iterations)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kHashBytes);
}

// Compares without stopping at the first difference, so timing tells nothing.
bool sameBytes(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

}  // namespace

QString HashPassword(const QString& password)
{
    // A new salt per call means the same password gives a different text each time; compare
    // through VerifyPassword, not by text.
    const QByteArray salt = randomSalt();
    const QByteArray hash = derive(password, salt, kIterations);
    return QStringLiteral("%1$%2$%3$%4")
        .arg(kScheme)
        .arg(kIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(hash.toBase64()));
}

bool IsPasswordHash(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('$'));
    // The form alone is checked. Base64 has no dollar sign, so a stored hash splits into exactly
    // four parts, and toInt gives 0 for text that is no number.
    return parts.size() == 4 && parts[0] == kScheme && parts[1].toInt() > 0 && !parts[2].isEmpty() &&
           !parts[3].isEmpty();
}

bool VerifyPassword(const QString& password, const QString& storedHash)
{
    if (!IsPasswordHash(storedHash))
        return false;
    const QStringList parts = storedHash.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[3].toLatin1());
    return sameBytes(derive(password, salt, parts[1].toInt()), expected);
}

QString ScramSha256Secret(const QString& password)
{
    // The server's clients prepare a password with SASLprep before hashing it; for the
    // texts a keyboard gives that is the compatibility normalisation.
    const QByteArray salt = randomSalt();
    const QByteArray salted = QPasswordDigestor::deriveKeyPbkdf2(
        QCryptographicHash::Sha256, password.normalized(QString::NormalizationForm_KC).toUtf8(), salt, kScramIterations,
        kHashBytes);
    const auto hmac = [&](const char* text) {
        return QMessageAuthenticationCode::hash(QByteArray(text), salted, QCryptographicHash::Sha256);
    };
    // SCRAM stores the hash of the client key but the server key itself; both labels are fixed by
    // the standard and must match byte for byte.
    const QByteArray storedKey = QCryptographicHash::hash(hmac("Client Key"), QCryptographicHash::Sha256);
    return QStringLiteral("SCRAM-SHA-256$%1:%2$%3:%4")
        .arg(kScramIterations)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(storedKey.toBase64()),
             QString::fromLatin1(hmac("Server Key").toBase64()));
}
