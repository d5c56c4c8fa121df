-- The seven procedures the game calls. Each runs with its definer's rights (the game's account
-- may only execute them), takes its values as arguments, never as statement text, and cuts texts
-- that are longer than their columns instead of refusing them.
USE carlot_rank;
DELIMITER //

DROP PROCEDURE IF EXISTS InsertOrUpdateRank //
CREATE PROCEDURE InsertOrUpdateRank(IN p_userId LONGTEXT, IN p_country LONGTEXT, IN p_nickname LONGTEXT,
                                    IN p_level INT, IN p_maxDistance INT, IN p_week INT)
    MODIFIES SQL DATA SQL SECURITY DEFINER
BEGIN
    -- The best distance of the week only grows, whatever order uploads arrive in; a row left
    -- from the same week number a year ago starts again.
    INSERT INTO weekly_rank (week, user_id, country, nickname, level, max_distance, updated_at)
    VALUES (IFNULL(p_week, 0), LEFT(IFNULL(p_userId, ''), 64), LEFT(IFNULL(p_country, ''), 8),
            LEFT(IFNULL(p_nickname, 'null'), 512), IFNULL(p_level, 0), IFNULL(p_maxDistance, 0), NOW(6))
    ON DUPLICATE KEY UPDATE
        max_distance = IF(updated_at < NOW(6) - INTERVAL 14 DAY, VALUES(max_distance),
                          GREATEST(max_distance, VALUES(max_distance))),
        level = VALUES(level),
        country = VALUES(country),
        nickname = VALUES(nickname),
        updated_at = NOW(6);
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
    READS SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_since DATETIME(6) DEFAULT NOW(6) - INTERVAL 14 DAY;
    DECLARE v_count INT DEFAULT GREATEST(IFNULL(p_topCount, 0), 0);
    DECLARE v_user VARCHAR(64) DEFAULT LEFT(IFNULL(p_userId, ''), 64);
    DECLARE v_level INT DEFAULT NULL;
    DECLARE v_distance INT DEFAULT NULL;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_level = NULL;

    SELECT user_id, country, nickname, level, max_distance FROM weekly_rank
    WHERE week = p_week AND updated_at >= v_since
    ORDER BY level DESC, max_distance DESC, user_id
    LIMIT v_count;

    SELECT level, max_distance INTO v_level, v_distance FROM weekly_rank
    WHERE week = p_week AND user_id = v_user AND updated_at >= v_since;
    IF v_level IS NULL THEN
        SELECT 0 AS user_rank;
    ELSE
        -- Rows ahead of the player, in three index ranges.
        SELECT 1
            + (SELECT COUNT(*) FROM weekly_rank FORCE INDEX (by_level)
               WHERE week = p_week AND level > v_level AND updated_at >= v_since)
            + (SELECT COUNT(*) FROM weekly_rank FORCE INDEX (by_level)
               WHERE week = p_week AND level = v_level AND max_distance > v_distance AND updated_at >= v_since)
            + (SELECT COUNT(*) FROM weekly_rank FORCE INDEX (by_level)
               WHERE week = p_week AND level = v_level AND max_distance = v_distance AND user_id < v_user
                 AND updated_at >= v_since) AS user_rank;
    END IF;
END //

DROP PROCEDURE IF EXISTS GetTopScoreDataAndUserRank //
CREATE PROCEDURE GetTopScoreDataAndUserRank(IN p_week INT, IN p_topCount INT, IN p_userId LONGTEXT)
    READS SQL DATA SQL SECURITY DEFINER
BEGIN
    DECLARE v_since DATETIME(6) DEFAULT NOW(6) - INTERVAL 14 DAY;
    DECLARE v_count INT DEFAULT GREATEST(IFNULL(p_topCount, 0), 0);
    DECLARE v_user VARCHAR(64) DEFAULT LEFT(IFNULL(p_userId, ''), 64);
    DECLARE v_level INT DEFAULT NULL;
    DECLARE v_distance INT DEFAULT NULL;
    DECLARE CONTINUE HANDLER FOR NOT FOUND SET v_level = NULL;

    SELECT user_id, country, nickname, level, max_distance FROM weekly_rank
    WHERE week = p_week AND updated_at >= v_since
    ORDER BY max_distance DESC, level DESC, user_id
    LIMIT v_count;

    SELECT level, max_distance INTO v_level, v_distance FROM weekly_rank
    WHERE week = p_week AND user_id = v_user AND updated_at >= v_since;
    IF v_level IS NULL THEN
        SELECT 0 AS user_rank;
    ELSE
        SELECT 1
            + (SELECT COUNT(*) FROM weekly_rank FORCE INDEX (by_distance)
               WHERE week = p_week AND max_distance > v_distance AND updated_at >= v_since)
            + (SELECT COUNT(*) FROM weekly_rank FORCE INDEX (by_distance)
               WHERE week = p_week AND max_distance = v_distance AND level > v_level AND updated_at >= v_since)
            + (SELECT COUNT(*) FROM weekly_rank FORCE INDEX (by_distance)
               WHERE week = p_week AND max_distance = v_distance AND level = v_level AND user_id < v_user
                 AND updated_at >= v_since) AS user_rank;
    END IF;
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
