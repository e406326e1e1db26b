extends Node
## The exported game: shows that it runs from its exported pack, loads the base pack and the example
## mod from its own files with read_pack and load_mod, which the check appends to this script as
## docs/methods.md has them, plays the days it is given, saves, loads the save into a second object
## and saves that again; then it saves and loads under names that end in a space or a dot. It prints
## "passed: " or "FAILED: " and what for each step, "save: PATH" for each of the first two games it
## saved and its verdict, and quits with 1 if a step failed. It does all that before the first
## frame: a game that runs on has failed.
## usage: GAME --headless -- --days=N

## What Windows answers for a path any of whose names ends in a space or a dot.
const ODD_NAME_ERROR := "I/O error: a name in the path ends in a space or a dot"
## Paths whose folder or file name ends in a space or a dot, each with the name that Windows would
## make of it by dropping those ends.
const ODD_NAMES: Dictionary[String, String] = {
	"user://saves /x.json": "user://saves/x.json",
	"user://slots./x.json": "user://slots/x.json",
	"user://slot.json.": "user://slot.json",
	"user://slot.json ": "user://slot.json",
	"user://slot.json. ": "user://slot.json",
}

var game := QuorvelGame.new()
var _failed := 0


func _ready() -> void:
	# In an exported game res:// is its pack, no folder, and the export has compiled its scripts: a
	# game that read its source folder would pass every other step.
	var folder := ProjectSettings.globalize_path("res://")
	var source := ""
	if folder != "":
		source = "res:// is the folder " + folder
	elif (get_script() as GDScript).has_source_code():
		source = "main.gd is its source text, not the script that the export compiled"
	_step(source == "", "the game ran from its exported pack" + _because(source))

	add_child(game)
	load_mod()
	var packs: PackedStringArray = []
	for pack: Dictionary in game.content_info()["packs"]:
		packs.append(pack["id"])
	# A failed load leaves the base pack that a new object starts with, so the mod must be there.
	_step(packs == PackedStringArray(["base", "mountain_war"]),
			"the packs read from the export loaded (%s)" % ", ".join(packs))

	var days := _days()
	for _day: int in days:
		game.advance(1.0, false, 2, -1)
	var played := ProjectSettings.globalize_path("user://played.json")
	_save(game, played, "the game of %d days" % days)

	# A save loads on the content it was made with, so the second object loads the same packs
	# first, through load_mod as well: it takes the place of the first in game.
	game = QuorvelGame.new()
	add_child(game)
	load_mod()
	var error: String = game.load_game(played)
	if _step(error == "", "the save loaded into a second object" + _because(error)):
		_save(game, ProjectSettings.globalize_path("user://reloaded.json"), "the loaded game")
	_odd_names()

	print("game: ", "passed" if _failed == 0 else "%d steps failed" % _failed)
	get_tree().quit(1 if _failed else 0)


## The days to play, as the check gives them.
func _days() -> int:
	for argument in OS.get_cmdline_user_args():
		if argument.begins_with("--days="):
			return argument.trim_prefix("--days=").to_int()
	_step(false, "no --days=N given")
	return 0


## Saves what object holds to path, which must not be a save left by an earlier run.
func _save(object: QuorvelGame, path: String, what: String) -> void:
	if FileAccess.file_exists(path):
		DirAccess.remove_absolute(path)
	var error: String = object.save_game(path)
	if _step(error == "", what + " saved to user://" + _because(error)):
		print("save: ", path)


## Saves and loads under each of ODD_NAMES. On Windows both are refused and nothing is made, under
## the name given or the one that the system would make of it. Elsewhere such names are ordinary:
## the game is saved, the engine finds it by that very path, and it loads again.
func _odd_names() -> void:
	var windows := OS.get_name() == "Windows"
	var refusal := ODD_NAME_ERROR if windows else ""
	for odd: String in ODD_NAMES:
		var given := ProjectSettings.globalize_path(odd)
		# Both names and their folders but user://. The Windows game's user:// outlives the run, so
		# what an earlier run made goes first: the files, then the folders that held them.
		var names: PackedStringArray = []
		for path: String in [odd, ODD_NAMES[odd]]:
			names.append(ProjectSettings.globalize_path(path))
			if path.get_base_dir() != "user://":
				names.append(ProjectSettings.globalize_path(path.get_base_dir()))
		for path: String in names:
			if FileAccess.file_exists(path):
				DirAccess.remove_absolute(path)
		for path: String in names:
			if DirAccess.dir_exists_absolute(path):
				DirAccess.remove_absolute(path)

		var faults: PackedStringArray = []
		var saved: String = game.save_game(given)
		if saved != refusal:
			faults.append('saving answered "%s"' % saved)
		if not windows and not FileAccess.file_exists(given):
			faults.append("the engine finds no file there")
		var loaded: String = game.load_game(given)
		if loaded != refusal:
			faults.append('loading answered "%s"' % loaded)
		if windows:
			for path: String in names:
				if FileAccess.file_exists(path) or DirAccess.dir_exists_absolute(path):
					faults.append('"%s" was made' % path)
		var what := ("is refused for saving and loading, and nothing is made" if windows
				else "is saved to and loaded from")
		_step(faults.is_empty(), '"%s" %s%s' % [odd, what, _because("; ".join(faults))])


## Prints how the step went, counts it if it failed, and answers ok.
func _step(ok: bool, what: String) -> bool:
	print("passed: " if ok else "FAILED: ", what)
	_failed += 0 if ok else 1
	return ok


## The error text to append to a step's name, if there is one.
func _because(error: String) -> String:
	return "" if error == "" else ": " + error
