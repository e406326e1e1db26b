extends RefCounted
## The examples of the documentation, run as a game developer pastes them: each function that a
## script of the README or of docs/ defines is called, most of them on the saved game at war, and
## what it answers, or what it did to its game, is checked against what the game itself says. The
## scripts are those that docs.gd compiles. A function that no check here knows fails, so that a new
## example gets its check; so does a check whose function no document defines any more.

const Check := preload("check.gd")
const Packs := preload("packs.gd")

const SNIPPETS := "res://tests/snippets"
## The saved game at war, which the runner puts here, and its number of provinces.
const SAVED := "res://tests/data/saved.json"
const PROVINCES := 1249
## The function of the documentation that each check runs.
const CHECKS := {
	"owner_at": "_owner_at",
	"move_factories": "_move_factories",
	"read_pack": "_read_pack",
	"load_mod": "_load_mod",
	"save": "_save",
	"save_to": "_save_to",
	"describe_save": "_describe_save",
}
## The functions of whole scripts that only show calls, a main scene's or an autoload's: _ready runs
## first, then _process with a second of time, and they must print no error.
const SHOWN := ["_ready", "_process"]

var t: Check
var _scratch: String


func run(check: Check) -> void:
	t = check
	_scratch = ProjectSettings.globalize_path("res://scratch/examples")
	DirAccess.make_dir_recursive_absolute(_scratch)
	var ran := {}
	var files := Array(DirAccess.get_files_at(SNIPPETS)).filter(
			func(file: String) -> bool: return file.get_extension() == "gd")
	for file: String in files:
		var script := load(SNIPPETS.path_join(file)) as GDScript
		if script == null or not script.can_instantiate():
			continue  # docs.gd tells
		var names: Array = script.get_script_method_list().map(
				func(method: Dictionary) -> String: return method["name"])
		var node := script.new() as Node
		if "_ready" in names:
			node.call("_ready")
			t.no_errors(file + ": _ready")
		if "_process" in names:
			node.call("_process", 1.0)
			t.no_errors(file + ": _process")
		for name: String in names:
			if CHECKS.has(name):
				call(CHECKS[name], node, "%s: %s" % [file, name])
				t.no_errors("%s: %s" % [file, name])
				ran[name] = true
			elif name not in SHOWN:
				t.fail("%s: %s: no check runs it" % [file, name])
		var game: Variant = node.get("game")
		node.free()
		if is_instance_valid(game):
			(game as Object).free()
	for name: String in CHECKS:
		t.that(ran.has(name), "no script of the documentation defines " + name)


## The example's game, with the saved game at war loaded.
func _saved_game(node: Node, what: String) -> QuorvelGame:
	var game := node.get("game") as QuorvelGame
	if not t.that(game != null, what + ": the script holds no game"):
		return null
	if not t.equal(game.load_game(ProjectSettings.globalize_path(SAVED)), "",
			what + ": load_game of the saved game"):
		return null
	return game


## Owner and occupation at the centre of every occupied province and of every eighth of the others,
## land and sea, against province_info: occupied is held by a country other than its owner, an
## unowned province with a controller too. Off the map: {}.
func _owner_at(node: Node, what: String) -> void:
	var game := _saved_game(node, what)
	if game == null:
		return
	# [cell, what owner_at must answer there], occupied and not.
	var held := []
	var free := []
	for id: int in PROVINCES:
		var center := game.province_center(id)
		var cell := Vector2i(int(center.x), int(center.y))
		var info: Dictionary = game.province_info(game.province_at(cell.x, cell.y))
		var occupied: bool = info["controller"] not in [-1, info["owner"]]
		(held if occupied else free).append([cell, {"owner": info["owner"], "occupied": occupied}])
	if not t.that(not held.is_empty() and not free.is_empty(),
			what + ": the saved game has no cell of an occupied province, or none of another"):
		return
	var wrong := []
	for entry: Array in held + range(0, free.size(), 8).map(func(i: int) -> Array: return free[i]):
		var got: Variant = node.call("owner_at", entry[0])
		if got != entry[1]:
			wrong.append([entry[0], got, entry[1]])
	t.equal(wrong.slice(0, 3), [], what + ": cells answered otherwise than province_info ([cell,"
			+ " got, want], the first three of %d)" % wrong.size())
	for cell: Vector2i in [Vector2i(-1, 0), Vector2i(0, game.map_size().y)]:
		t.equal(node.call("owner_at", cell), {}, "%s%s off the map" % [what, cell])


## Factories moved between lines where none is free, as in a country just taken over from the
## computer: all of them are accepted, and the lines hold what was moved, or all there was.
func _move_factories(node: Node, what: String) -> void:
	var game := _saved_game(node, what)
	if game == null:
		return
	var country := -1
	for id: int in game.country_count():
		var economy: Dictionary = game.economy_info(id)
		if economy["assigned"] == economy["military"] and economy["lines"][0]["factories"] >= 2:
			country = id
			break
	if not t.that(country >= 0, what + ": the saved game has no country without free factories"
			+ " and two on its first line"):
		return
	for move: Array in [[0, 1, 2], [1, 2, 1000]]:
		var lines := _factories(game, country)
		var moved := mini(move[2], lines[move[0]])
		lines[move[0]] -= moved
		lines[move[1]] += moved
		node.call("move_factories", country, move[0], move[1], move[2])
		var report: Dictionary = game.advance(0.0, true, 0, country)
		var case := "%s(%d, %d, %d, %d)" % [what, country, move[0], move[1], move[2]]
		t.equal(report["rejected"], PackedStringArray(), case + ": rejected")
		t.equal(_factories(game, country), lines, case + ": the factories of each line")


func _factories(game: QuorvelGame, country: int) -> Array:
	return game.economy_info(country)["lines"].map(
			func(line: Dictionary) -> int: return line["factories"])


## Each pack's files, name to text, as the suite's own reader has them.
func _read_pack(node: Node, what: String) -> void:
	for folder: String in [Packs.BASE, Packs.MOD]:
		t.equal(node.call("read_pack", folder), Packs.read(folder), "%s(%s)" % [what, folder])


## The mod on the base pack, from the folders that the example names.
func _load_mod(node: Node, what: String) -> void:
	var game := node.get("game") as QuorvelGame
	node.call("load_mod")
	var content: Dictionary = game.content_info()
	t.equal(content["packs"].map(func(pack: Dictionary) -> String: return pack["id"]),
			["base", "mountain_war"], what + ": the packs loaded")
	t.equal(game.date(), PackedInt32Array([1938, 1, 1, 0]), what + ": the mod's start")


## The game, saved under the slot's name in user://saves/.
func _save(node: Node, what: String) -> void:
	var game := node.get("game") as QuorvelGame
	var slot := "documented slot"
	var path := ProjectSettings.globalize_path("user://saves/%s.json" % slot)
	DirAccess.remove_absolute(path)
	var answer: Variant = node.call("save", slot)
	t.that(answer == null or answer == "", "%s(\"%s\") answered %s" % [what, slot, answer])
	_same_save(game, path, what)


## The file at path holds what game saves now.
func _same_save(game: QuorvelGame, path: String, what: String) -> void:
	var same := _scratch.path_join("same.json")
	t.equal(game.save_game(same), "", what + ": save_game of the same game")
	var bytes := FileAccess.get_file_as_bytes(path)
	t.that(not bytes.is_empty() and bytes == FileAccess.get_file_as_bytes(same),
			"%s: %s does not hold the game" % [what, path])


## A save, and the reason for a refused one: on Windows, where a read-only file is refused, that it
## is read-only; elsewhere, and for what is not a read-only file, the save's own text.
func _save_to(node: Node, what: String) -> void:
	var game := _saved_game(node, what)
	if game == null:
		return
	var path := _scratch.path_join("save_to.json")
	t.equal(node.call("save_to", path), "", what + ": a new file")
	_same_save(game, path, what)
	t.equal(node.call("save_to", _scratch), game.save_game(_scratch), what + ": onto a folder")
	if OS.get_name() == "Windows":
		t.equal(FileAccess.set_read_only_attribute(path, true), OK, what + ": making it read-only")
		t.equal(node.call("save_to", path), "The save file is read-only.",
				what + ": over a read-only file")
		FileAccess.set_read_only_attribute(path, false)


## The date and the packs of saves, against the games loaded from them: the saved game at war, on
## the base pack at midnight, and one on the mod at an hour after it.
func _describe_save(node: Node, what: String) -> void:
	var game := _saved_game(node, what)
	if game == null:
		return
	var saved := ProjectSettings.globalize_path(SAVED)
	t.equal(node.call("describe_save", saved), _described(game), what + ": the saved game")
	game.load_content([Packs.read(Packs.BASE), Packs.read(Packs.MOD)], 7)
	game.advance(2.5, false, 0, -1)
	var path := _scratch.path_join("described.json")
	t.equal(game.save_game(path), "", what + ": save_game of the mod's game")
	t.equal(node.call("describe_save", path), _described(game), what + ": a game on the mod")


## What describe_save must say of the game: its date and hour, and each pack's id and version.
func _described(game: QuorvelGame) -> String:
	var date := game.date()
	var packs: Array = game.content_info()["packs"].map(
			func(pack: Dictionary) -> Array: return [pack["id"], pack["version"]])
	return "%d-%02d-%02d %02d:00, %s" % [date[0], date[1], date[2], date[3], packs]
