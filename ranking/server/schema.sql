-- The weekly leaderboard's table. One row per player and week; the week number carries no year,
-- so every read also ignores rows older than 14 days (last year's week of the same number).
-- Ties: by level, then by distance, then by player id; by distance, then by level, then by
-- player id. Both orderings have an index that also covers the age check, so the top rows are
-- read in index order; two counter tables (players per level, players per 100 m of distance)
-- are kept with every upload, so a player's rank adds up a few counters and counts only the
-- rows of its own level or 100 m instead of every row ahead.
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
    KEY by_user (user_id),
    KEY by_age (week, updated_at)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_bin;

CREATE TABLE IF NOT EXISTS weekly_rank_levels (
    week    INT NOT NULL DEFAULT 0,
    level   INT NOT NULL DEFAULT 0,
    players INT NOT NULL DEFAULT 0,
    PRIMARY KEY (week, level)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_bin;

-- bucket = FLOOR(max_distance / 100)
CREATE TABLE IF NOT EXISTS weekly_rank_distances (
    week    INT NOT NULL DEFAULT 0,
    bucket  INT NOT NULL DEFAULT 0,
    players INT NOT NULL DEFAULT 0,
    PRIMARY KEY (week, bucket)
) ENGINE = InnoDB DEFAULT CHARSET = utf8mb4 COLLATE = utf8mb4_bin;
