-- The seven procedures the game calls, and three helpers it may not call. Each runs with its
-- definer's rights (the game's account may only execute the seven), takes its values as
-- arguments, never as statement text, and cuts texts that are longer than their columns instead
-- of refusing them.
USE carlot_rank;
DELIMITER //

-- Counts the week's counters again from its rows, after dropping rows older than 14 days: the
-- week number carries no year, so those are last year's week of the same number.
DROP PROCEDURE IF EXISTS RecountWeek //
CREATE PROCEDURE RecountWeek(IN p_week INT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_rows INT;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;
    START TRANSACTION;
    -- Holds the week's uploads back until the counters are whole again.
    SELECT COUNT(*) INTO v_rows FROM weekly_rank WHERE week = p_week FOR UPDATE;
    DELETE FROM weekly_rank WHERE week = p_week AND updated_at < NOW(6) - INTERVAL 14 DAY;
    DELETE FROM weekly_rank_levels WHERE week = p_week;
    INSERT INTO weekly_rank_levels (week, level, players)
        SELECT week, level, COUNT(*) FROM weekly_rank WHERE week = p_week GROUP BY week, level;
    DELETE FROM weekly_rank_distances WHERE week = p_week;
    INSERT INTO weekly_rank_distances (week, bucket, players)
        SELECT week, FLOOR(max_distance / 100), COUNT(*) FROM weekly_rank WHERE week = p_week
        GROUP BY week, FLOOR(max_distance / 100);
    COMMIT;
END //

DROP PROCEDURE IF EXISTS ForgetLastYearsWeek //
CREATE PROCEDURE ForgetLastYearsWeek(IN p_week INT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
    IF EXISTS (SELECT 1 FROM weekly_rank FORCE INDEX (by_age)
               WHERE week = p_week AND updated_at < NOW(6) - INTERVAL 14 DAY) THEN
        CALL RecountWeek(p_week);
    END IF;
END //

DROP PROCEDURE IF EXISTS BumpRankCounter //
CREATE PROCEDURE BumpRankCounter(IN p_byLevel BOOLEAN, IN p_week INT, IN p_key INT, IN p_delta INT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
    IF p_byLevel THEN
        INSERT INTO weekly_rank_levels (week, level, players) VALUES (p_week, p_key, p_delta)
        ON DUPLICATE KEY UPDATE players = players + p_delta;
    ELSE
        INSERT INTO weekly_rank_distances (week, bucket, players) VALUES (p_week, p_key, p_delta)
        ON DUPLICATE KEY UPDATE players = players + p_delta;
    END IF;
END //

DROP PROCEDURE IF EXISTS InsertOrUpdateRank //
CREATE PROCEDURE InsertOrUpdateRank(IN p_userId LONGTEXT, IN p_country LONGTEXT, IN p_nickname LONGTEXT,
                                    IN p_level INT, IN p_maxDistance INT, IN p_week INT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_week INT DEFAULT IFNULL(p_week, 0);
    DECLARE v_user VARCHAR(64) DEFAULT LEFT(IFNULL(p_userId, ''), 64);
    DECLARE v_level INT DEFAULT IFNULL(p_level, 0);
    DECLARE v_distance INT;
    DECLARE v_old_level INT;
    DECLARE v_old_distance INT;
    DECLARE v_tries INT DEFAULT 0;
    DECLARE v_deadlock BOOLEAN DEFAULT FALSE;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_old_level = NULL;
    -- A deadlock rolls the upload back; it is tried again from the start.
    DECLARE CONTINUE HANDLER FOR 1213 SET v_deadlock = TRUE;
    DECLARE EXIT HANDLER FOR SQLEXCEPTION BEGIN ROLLBACK; RESIGNAL; END;

    CALL ForgetLastYearsWeek(v_week);
    upload: LOOP
        SET v_deadlock = FALSE, v_old_level = NULL, v_old_distance = NULL;
        SET TRANSACTION ISOLATION LEVEL READ COMMITTED;
        START TRANSACTION;
        SELECT level, max_distance INTO v_old_level, v_old_distance FROM weekly_rank
        WHERE week = v_week AND user_id = v_user FOR UPDATE;
        -- The best distance of the week only grows, whatever order uploads arrive in.
        SET v_distance = IF(v_old_distance IS NULL, IFNULL(p_maxDistance, 0),
                            GREATEST(v_old_distance, IFNULL(p_maxDistance, 0)));
        IF NOT v_deadlock THEN
            INSERT INTO weekly_rank (week, user_id, country, nickname, level, max_distance, updated_at)
            VALUES (v_week, v_user, LEFT(IFNULL(p_country, ''), 8), LEFT(IFNULL(p_nickname, 'null'), 512),
                    v_level, v_distance, NOW(6))
            ON DUPLICATE KEY UPDATE level = v_level, max_distance = v_distance, country = VALUES(country),
                                    nickname = VALUES(nickname), updated_at = NOW(6);
        END IF;
        -- The counters, each table in key order, so two uploads never wait on each other in a circle.
        IF NOT v_deadlock AND (v_old_level IS NULL OR v_old_level <> v_level) THEN
            IF v_old_level IS NOT NULL AND v_old_level < v_level THEN
                CALL BumpRankCounter(TRUE, v_week, v_old_level, -1);
            END IF;
            IF NOT v_deadlock THEN CALL BumpRankCounter(TRUE, v_week, v_level, 1); END IF;
            IF NOT v_deadlock AND v_old_level IS NOT NULL AND v_old_level > v_level THEN
                CALL BumpRankCounter(TRUE, v_week, v_old_level, -1);
            END IF;
        END IF;
        IF NOT v_deadlock AND (v_old_distance IS NULL OR FLOOR(v_old_distance / 100) <> FLOOR(v_distance / 100)) THEN
            -- The distance only grows, so an old bucket always sorts before the new one.
            IF v_old_distance IS NOT NULL THEN
                CALL BumpRankCounter(FALSE, v_week, FLOOR(v_old_distance / 100), -1);
            END IF;
            IF NOT v_deadlock THEN CALL BumpRankCounter(FALSE, v_week, FLOOR(v_distance / 100), 1); END IF;
        END IF;
        IF NOT v_deadlock THEN
            COMMIT;
            LEAVE upload;
        END IF;
        ROLLBACK;
        SET v_tries = v_tries + 1;
        IF v_tries >= 5 THEN
            SIGNAL SQLSTATE '40001' SET MESSAGE_TEXT = 'the upload met a deadlock five times';
        END IF;
    END LOOP;
END //

DROP PROCEDURE IF EXISTS UpdateNickname //
CREATE PROCEDURE UpdateNickname(IN p_nickname LONGTEXT, IN p_userId LONGTEXT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
    UPDATE weekly_rank SET nickname = LEFT(IFNULL(p_nickname, 'null'), 512)
    WHERE user_id = LEFT(IFNULL(p_userId, ''), 64);
END //

DROP PROCEDURE IF EXISTS GetTopLevelDataAndUserRank //
CREATE PROCEDURE GetTopLevelDataAndUserRank(IN p_week INT, IN p_topCount INT, IN p_userId LONGTEXT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_since DATETIME(6) DEFAULT NOW(6) - INTERVAL 14 DAY;
    DECLARE v_count INT DEFAULT GREATEST(IFNULL(p_topCount, 0), 0);
    DECLARE v_user VARCHAR(64) DEFAULT LEFT(IFNULL(p_userId, ''), 64);

    IF EXISTS (SELECT 1 FROM weekly_rank FORCE INDEX (by_age) WHERE week = p_week AND updated_at < v_since) THEN
        CALL RecountWeek(p_week);
    END IF;
    SELECT user_id, country, nickname, level, max_distance FROM weekly_rank
    WHERE week = p_week AND updated_at >= v_since
    ORDER BY level DESC, max_distance DESC, user_id
    LIMIT v_count;

    -- 0 without a row; else every player of a higher level, then those ahead within the
    -- player's own level.
    SELECT IFNULL((
        SELECT CAST(1
            + IFNULL((SELECT SUM(c.players) FROM weekly_rank_levels c WHERE c.week = p_week AND c.level > me.level), 0)
            + (SELECT COUNT(*) FROM weekly_rank r FORCE INDEX (by_level)
               WHERE r.week = p_week AND r.level = me.level AND r.updated_at >= v_since
                 AND (r.max_distance > me.max_distance
                      OR (r.max_distance = me.max_distance AND r.user_id < me.user_id))) AS SIGNED)
        FROM weekly_rank me WHERE me.week = p_week AND me.user_id = v_user AND me.updated_at >= v_since), 0)
        AS user_rank;
END //

DROP PROCEDURE IF EXISTS GetTopScoreDataAndUserRank //
CREATE PROCEDURE GetTopScoreDataAndUserRank(IN p_week INT, IN p_topCount INT, IN p_userId LONGTEXT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_since DATETIME(6) DEFAULT NOW(6) - INTERVAL 14 DAY;
    DECLARE v_count INT DEFAULT GREATEST(IFNULL(p_topCount, 0), 0);
    DECLARE v_user VARCHAR(64) DEFAULT LEFT(IFNULL(p_userId, ''), 64);

    IF EXISTS (SELECT 1 FROM weekly_rank FORCE INDEX (by_age) WHERE week = p_week AND updated_at < v_since) THEN
        CALL RecountWeek(p_week);
    END IF;
    SELECT user_id, country, nickname, level, max_distance FROM weekly_rank
    WHERE week = p_week AND updated_at >= v_since
    ORDER BY max_distance DESC, level DESC, user_id
    LIMIT v_count;

    -- 0 without a row; else every player of a farther 100 m, then those ahead within the
    -- player's own 100 m.
    SELECT IFNULL((
        SELECT CAST(1
            + IFNULL((SELECT SUM(c.players) FROM weekly_rank_distances c
                      WHERE c.week = p_week AND c.bucket > FLOOR(me.max_distance / 100)), 0)
            + (SELECT COUNT(*) FROM weekly_rank r FORCE INDEX (by_distance)
               WHERE r.week = p_week AND r.max_distance >= me.max_distance
                 AND r.max_distance < (FLOOR(me.max_distance / 100) + 1) * 100 AND r.updated_at >= v_since
                 AND (r.max_distance > me.max_distance
                      OR (r.max_distance = me.max_distance
                          AND (r.level > me.level OR (r.level = me.level AND r.user_id < me.user_id))))) AS SIGNED)
        FROM weekly_rank me WHERE me.week = p_week AND me.user_id = v_user AND me.updated_at >= v_since), 0)
        AS user_rank;
END //

DROP PROCEDURE IF EXISTS GetRankData //
CREATE PROCEDURE GetRankData(IN p_week INT, IN p_topCount INT)
    READS SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_count INT DEFAULT GREATEST(IFNULL(p_topCount, 0), 0);
    SELECT user_id, country, nickname, level, max_distance FROM weekly_rank
    WHERE week = p_week AND updated_at >= NOW(6) - INTERVAL 14 DAY
    ORDER BY max_distance DESC, level DESC, user_id
    LIMIT v_count;
END //

DROP PROCEDURE IF EXISTS GetRankDataWithCountry //
CREATE PROCEDURE GetRankDataWithCountry(IN p_week INT, IN p_country LONGTEXT, IN p_topCount INT)
    READS SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_count INT DEFAULT GREATEST(IFNULL(p_topCount, 0), 0);
    SELECT user_id, country, nickname, level, max_distance FROM weekly_rank
    WHERE week = p_week AND country = LEFT(IFNULL(p_country, ''), 8) AND updated_at >= NOW(6) - INTERVAL 14 DAY
    ORDER BY max_distance DESC, level DESC, user_id
    LIMIT v_count;
END //

DROP PROCEDURE IF EXISTS GetDateTime //
CREATE PROCEDURE GetDateTime()
    READS SQL DATA SQL SECURITY DEFINER
BEGIN
    SELECT DATE_FORMAT(NOW(), '%Y-%m-%d %H:%i:%s') AS server_time;
END //

DELIMITER ;
