-- The game's account: it may execute the seven procedures and nothing else (no direct reads or
-- writes of the table). The loading script puts the password, made outside the repository, in
-- place of @GAME_PASSWORD@.
CREATE USER IF NOT EXISTS 'carlot_game'@'%';
ALTER USER 'carlot_game'@'%' IDENTIFIED BY '@GAME_PASSWORD@';
GRANT EXECUTE ON PROCEDURE carlot_rank.InsertOrUpdateRank TO 'carlot_game'@'%';
GRANT EXECUTE ON PROCEDURE carlot_rank.UpdateNickname TO 'carlot_game'@'%';
GRANT EXECUTE ON PROCEDURE carlot_rank.GetTopLevelDataAndUserRank TO 'carlot_game'@'%';
GRANT EXECUTE ON PROCEDURE carlot_rank.GetTopScoreDataAndUserRank TO 'carlot_game'@'%';
GRANT EXECUTE ON PROCEDURE carlot_rank.GetRankData TO 'carlot_game'@'%';
GRANT EXECUTE ON PROCEDURE carlot_rank.GetRankDataWithCountry TO 'carlot_game'@'%';
GRANT EXECUTE ON PROCEDURE carlot_rank.GetDateTime TO 'carlot_game'@'%';
