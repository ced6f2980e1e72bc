#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>
#include <optional>
#include <unordered_map>

// One connection to PostgreSQL through Qt's QPSQL driver, for the thread that made it. It opens
// on first use and again after any failure, so a database that went away and came back is found
// again without anybody restarting. Each statement is prepared once per connection and kept.
class ConexaoPostgres
{
public:
    explicit ConexaoPostgres(const QString& uri);
    ~ConexaoPostgres();
    ConexaoPostgres(const ConexaoPostgres&) = delete;
    ConexaoPostgres& operator=(const ConexaoPostgres&) = delete;

    // Opens the connection unless it is open; false (erro says why, when given) when the
    // database does not answer.
    bool Abrir(QString* erro = nullptr);
    // Runs sql (prepared, "?" for each of valores) and returns it to read its rows; null when it
    // failed (logged, and the connection is dropped). A repetivel statement, whose second run
    // does no harm when the first did take effect, is run once more on a new connection when the
    // old one had broken: the first use after the database came back then succeeds.
    QSqlQuery* Executar(const char* sql, const QVariantList& valores, bool repetivel);
    // Begins a transaction, on a new connection when the old one had broken (nothing was done on
    // it yet, so nothing is lost).
    bool Comecar();
    // For statements that cannot be prepared (the schema's) and transactions.
    QSqlDatabase Banco() const { return QSqlDatabase::database(m_nome, false); }
    // Forgets the connection and its statements; the next use opens a new one.
    void Descartar();

    // Whether uri is a libpq URI this driver can use: postgresql://user:password@host:port/db,
    // with libpq's own options after "?" (host=/a/folder for a unix socket). Else why not.
    static std::optional<QString> ProblemaUri(const QString& uri);
    // The URI without its password, for the log.
    static QString SemSenha(const QString& uri);

private:
    QString m_uri;
    QString m_nome;
    std::unordered_map<const char*, QSqlQuery> m_preparadas;
};
