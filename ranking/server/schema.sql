-- The weekly leaderboard's table. One row per player and week; the week number carries no year,
-- so every read also ignores rows older than 14 days (last year's week of the same number).
-- Ties: by level, then by distance, then by player id; by distance, then by level, then by
-- player id. Both orderings have an index that also covers the age check, so the top rows and
-- a player's rank are read from the index alone.
CREATE DATABASE IF NOT EXISTS carlot_rank CHARACTER SET utf8mb4 COLLATE utf8mb4_bin;
USE carlot_rank;

CREATE TABLE IF NOT EXISTS weekly_rank (
    week         INT           NOT NULL DEFAULT 0,
    user_id      VARCHAR(64)   NOT NULL DEFAULT '',
    country      VARCHAR(8)    NOT NULL DEFAULT '',
    nickname     VARCHAR(512)  NOT NULL DEFAULT 'null',
    level        INT           NOT NULL DEFAULT 1,
    max_distance INT           NOT NULL DEFAULT 0,
    updated_at   DATETIME(6)   NOT NULL DEFAULT CURRENT_TIMESTAMP(6),
    PRIMARY KEY (week, user_id),
    KEY by_level (week, level DESC, max_distance DESC, user_id, updated_at),
    KEY by_distance (week, max_distance DESC, level DESC, user_id, updated_at),
    KEY by_user (user_id)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_bin;
