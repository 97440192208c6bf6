#pragma once

// The statements both stores run, in the SQL that SQLite and PostgreSQL
// share. Every value comes in as a bound parameter ($1, $2, ...).
namespace bomo::board::queries {

// A game's place among the best visible games of the other names: how many
// other names have a visible game that comes before it.
// $1 name, $2 score, $3 last drop tick, $4 id.
inline constexpr const char* kRank =
    "SELECT COUNT(DISTINCT name) FROM games WHERE hidden = 0 AND name <> $1 AND "
    "(score > $2 OR (score = $2 AND (last_drop < $3 OR (last_drop = $3 AND id < $4))))";

// Each name once, its best visible game sent since $1, the first $2.
inline constexpr const char* kBoard =
    "SELECT id, score, ticks, last_drop, name, link FROM ("
    "SELECT id, score, ticks, last_drop, name, link, ROW_NUMBER() OVER ("
    "PARTITION BY name ORDER BY score DESC, last_drop ASC, id ASC) AS place "
    "FROM games WHERE hidden = 0 AND sent_at >= $1) AS best "
    "WHERE place = 1 ORDER BY score DESC, last_drop ASC, id ASC LIMIT $2";

inline constexpr const char* kGame =
    "SELECT id, score, ticks, last_drop, name, link, hidden FROM games WHERE id = $1";
inline constexpr const char* kGameByDigest =
    "SELECT id, score, ticks, last_drop, name, link, hidden FROM games WHERE digest = $1";

// $1 digest, $2 name, $3 score, $4 ticks, $5 last drop tick, $6 link,
// $7 sent at. Nothing comes back when the digest is kept already.
inline constexpr const char* kInsert =
    "INSERT INTO games (digest, name, score, ticks, last_drop, link, sent_at, hidden) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, 0) ON CONFLICT (digest) DO NOTHING RETURNING id";

inline constexpr const char* kHide = "UPDATE games SET hidden = 1 WHERE id = $1";

}  // namespace bomo::board::queries
