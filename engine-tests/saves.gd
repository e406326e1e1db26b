extends RefCounted
## A saved game loaded, played on and saved, in folders whose names are not ASCII: the runner
## compares the file with the same game played by the stand-in engine. Saves that cannot be read
## or written answer their error and leave the game as it was.

const Check := preload("check.gd")

const SAVED := "res://tests/data/saved.json"
const FOLDER := "res://Spielstände セーブ"


func run(t: Check) -> void:
	# Missing folders are made.
	var game := QuorvelGame.new()
	var deep := ProjectSettings.globalize_path("res://scratch/saves/made/by the save.json")
	t.equal(game.save_game(deep), "", "save_game into folders that do not exist")
	t.that(FileAccess.file_exists(deep), "save_game wrote no file into new folders")
	# Engine paths mean nothing to it: on Linux, as the README says, "user://" is a folder "user:"
	# below the working directory, which --path makes the game's folder.
	if OS.get_name() == "Linux":
		var engine_path := "user://engine path.json"
		t.equal(game.save_game(engine_path), "", "save_game to " + engine_path)
		t.that(FileAccess.file_exists(ProjectSettings.globalize_path("res://user:/engine path.json"))
				and not FileAccess.file_exists(engine_path),
				"save_game to %s wrote no user:/engine path.json in the game's folder" % engine_path)
	game.free()

	var folder := ProjectSettings.globalize_path(FOLDER)
	var copy := folder.path_join("überfall.json")
	DirAccess.make_dir_recursive_absolute(folder)
	t.equal(DirAccess.copy_absolute(ProjectSettings.globalize_path(SAVED), copy), OK,
			"copying the saved game")

	game = QuorvelGame.new()
	var error: String = game.load_game(copy)
	if not t.equal(error, "", "load_game from " + copy):
		game.free()
		return
	# What the saved game holds, as the stand-in engine answers it.
	t.equal(game.country_count(), 23, "country_count of the saved game")
	t.equal(game.province_info(0)["name"], "Paibeiseil", "a province of the saved game")
	t.that(game.at_war(0, 14), "a war of the saved game")
	var start: PackedInt32Array = game.date()

	var days := _days(t)
	for _day: int in days:
		game.advance(1.0, false, 2, -1)
	var played := folder.path_join("played.json")
	error = game.save_game(played)
	t.equal(error, "", "save_game to " + played)

	var again := QuorvelGame.new()
	t.equal(again.load_game(played), "", "load_game of the played game")
	var date: PackedInt32Array = again.date()
	t.equal(Time.get_unix_time_from_datetime_dict({"year": date[0], "month": date[1],
			"day": date[2]}) - Time.get_unix_time_from_datetime_dict({"year": start[0],
			"month": start[1], "day": start[2]}), days * 86400, "days played")
	_refused(t, again, folder)
	again.free()
	game.free()


## The days to play, as the runner gives them: the runner plays as many in the stand-in engine.
func _days(t: Check) -> int:
	for argument in OS.get_cmdline_user_args():
		if argument.begins_with("--days="):
			return argument.trim_prefix("--days=").to_int()
	t.fail("no --days=N given")
	return 0


## A save that is missing or no save, and a path that cannot be written: an error text each, and
## the game stays as it was.
func _refused(t: Check, game: QuorvelGame, folder: String) -> void:
	var before := folder.path_join("before.json")
	t.equal(game.save_game(before), "", "save_game before the refused ones")
	var not_a_save := folder.path_join("not a save.json")
	var file := FileAccess.open(not_a_save, FileAccess.WRITE)
	file.store_string("{\"version\": 10}")
	file.close()
	for path: String in [folder.path_join("missing.json"), not_a_save, folder]:
		t.that(game.load_game(path) != "", "load_game of %s answered no error" % path)
	# A folder where the file should be.
	t.that(game.save_game(folder) != "", "save_game onto a folder answered no error")
	var after := folder.path_join("after.json")
	t.equal(game.save_game(after), "", "save_game after the refused ones")
	t.that(FileAccess.get_file_as_bytes(before) == FileAccess.get_file_as_bytes(after),
			"a refused load or save changed the game")
