#pragma once

// The statements both stores run, in the SQL that SQLite and PostgreSQL
// share. Every value comes in as a bound parameter ($1, $2, ...).
//   `games` holds every game; `best` holds each name's best visible game
// that is not a practice game (its score, last drop tick and id), kept as
// games come and go, so that a rank and the all-time board read one row a
// name. Practice games are kept in `games` and never ranked.
namespace bomo::board::queries {

// A game's place among the other names' best games: how many come before it.
// $1 name, $2 score, $3 last drop tick, $4 id.
inline constexpr const char* kRank =
    "SELECT COUNT(*) FROM best WHERE name <> $1 AND "
    "(score > $2 OR (score = $2 AND (last_drop < $3 OR (last_drop = $3 AND id < $4))))";

// Each name once with its best game, the first $1.
inline constexpr const char* kBoard =
    "SELECT games.id, games.score, games.ticks, games.last_drop, games.name, games.link "
    "FROM best JOIN games ON games.id = best.id "
    "ORDER BY best.score DESC, best.last_drop ASC, best.id ASC LIMIT $1";

// Each name once, its best visible game (not practice) sent since $1, the
// first $2.
inline constexpr const char* kBoardSince =
    "SELECT id, score, ticks, last_drop, name, link FROM ("
    "SELECT id, score, ticks, last_drop, name, link, ROW_NUMBER() OVER ("
    "PARTITION BY name ORDER BY score DESC, last_drop ASC, id ASC) AS place "
    "FROM games WHERE hidden = 0 AND practice = 0 AND sent_at >= $1) AS ranked "
    "WHERE place = 1 ORDER BY score DESC, last_drop ASC, id ASC LIMIT $2";

inline constexpr const char* kGame =
    "SELECT id, score, ticks, last_drop, name, link, hidden, practice FROM games WHERE id = $1";
inline constexpr const char* kGameByDigest =
    "SELECT id, score, ticks, last_drop, name, link, hidden, practice FROM games WHERE digest = $1";

// $1 digest, $2 name, $3 score, $4 ticks, $5 last drop tick, $6 link,
// $7 sent at, $8 practice (0 or 1). Nothing comes back when the digest is
// kept already.
inline constexpr const char* kInsert =
    "INSERT INTO games (digest, name, score, ticks, last_drop, link, sent_at, hidden, practice) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, 0, $8) ON CONFLICT (digest) DO NOTHING RETURNING id";

// A new visible game, not a practice game, becomes its name's best when it
// comes before it.
// $1 name, $2 score, $3 last drop tick, $4 id.
inline constexpr const char* kBetter =
    "INSERT INTO best (name, score, last_drop, id) VALUES ($1, $2, $3, $4) "
    "ON CONFLICT (name) DO UPDATE SET score = excluded.score, last_drop = excluded.last_drop, "
    "id = excluded.id WHERE excluded.score > best.score OR (excluded.score = best.score AND "
    "(excluded.last_drop < best.last_drop OR (excluded.last_drop = best.last_drop AND excluded.id "
    "< best.id)))";

inline constexpr const char* kHide = "UPDATE games SET hidden = 1 WHERE id = $1 RETURNING name";
// A name's best game found again among its visible games that are not
// practice games: $1 name.
inline constexpr const char* kForgetBest = "DELETE FROM best WHERE name = $1";
inline constexpr const char* kFindBest =
    "INSERT INTO best (name, score, last_drop, id) SELECT name, score, last_drop, id FROM games "
    "WHERE name = $1 AND hidden = 0 AND practice = 0 ORDER BY score DESC, last_drop ASC, id ASC "
    "LIMIT 1";

// The tables, in both stores' words for an id that counts up.
inline constexpr const char* kBestTable =
    "CREATE TABLE IF NOT EXISTS best ("
    " name TEXT PRIMARY KEY,"
    " score BIGINT NOT NULL,"
    " last_drop BIGINT NOT NULL,"
    " id BIGINT NOT NULL)";
inline constexpr const char* kBestOrder =
    "CREATE INDEX IF NOT EXISTS best_order ON best (score DESC, last_drop, id)";
// The practice mark, added to a database made before it was kept; a
// database that has it already is left as it is.
inline constexpr const char* kPracticeColumn = "practice INTEGER NOT NULL DEFAULT 0";
inline constexpr const char* kGamesSent =
    "CREATE INDEX IF NOT EXISTS games_sent ON games (sent_at)";

}  // namespace bomo::board::queries
