extends RefCounted
## Content packs read from files as a game reads them: a mod on the base pack, and packs that do
## not load, which answer their error and leave the game, its content and its orders as they were.

const Check := preload("check.gd")
const Packs := preload("packs.gd")

const PLAYER := 3
const OTHER := 4


func run(t: Check) -> void:
	var base := Packs.read(Packs.BASE)
	var mod := Packs.read(Packs.MOD)
	t.equal(base.size(), 9, "files of the base pack")
	var game := QuorvelGame.new()
	# Given in any order, the mod is loaded after the pack it requires.
	var error: String = game.load_content([mod, base], 1936)
	if t.equal(error, "", "load_content of the mod on the base pack"):
		var content: Dictionary = game.content_info()
		t.equal(content["packs"].map(func(pack: Dictionary) -> String: return pack["id"]),
				["base", "mountain_war"], "the packs loaded")
		t.equal(content["resources"][-1]["id"], "aluminium", "the mod's resource")
		t.that(content["battalions"].any(func(entry: Dictionary) -> bool:
				return entry["id"] == "mountain_infantry"), "the mod's battalion is missing")
		t.equal(content["training_days"], 20, "the mod's training time")
		t.equal(game.date(), PackedInt32Array([1938, 1, 1, 0]), "the mod's start")

	# The game that the failed loads must leave: with an order pending.
	game.declare_war(PLAYER, OTHER)
	var folder := ProjectSettings.globalize_path("res://scratch/content")
	DirAccess.make_dir_recursive_absolute(folder)
	var before := folder.path_join("before.json")
	t.equal(game.save_game(before), "", "save_game before the failed loads")
	var broken := Packs.read(Packs.BROKEN)
	var zinc := base.duplicate()
	zinc["equipment.toml"] += "\n[[equipment]]\nid = \"shells\"\nname = \"Shells\"\n" \
			+ "unit = \"shells\"\ncost = 10\nresources = { zinc = 1 }\n"
	var cases := [
		[[mod], "pack 'mountain_war' requires 'base', which is not installed"],
		[[base, broken], "broken/equipment.toml: line 3, column "],
		[[base, base], "content pack 'base' is installed twice"],
		[[{}], "a content pack has no pack.toml"],
		[[zinc], "invalid content: shells refers to unknown resource 'zinc'"],
		[[], "invalid content: no resource defined"],
	]
	for entry: Array in cases:
		error = game.load_content(entry[0], 7)
		t.that(error.contains(entry[1]), "load_content of broken packs: got \"%s\", want \"%s\""
				% [error, entry[1]])
	var after := folder.path_join("after.json")
	t.equal(game.save_game(after), "", "save_game after the failed loads")
	t.that(FileAccess.get_file_as_bytes(before) == FileAccess.get_file_as_bytes(after),
			"a failed load_content changed the game")
	game.advance(0.0, true, 0, -1)
	t.that(game.at_war(PLAYER, OTHER), "a failed load_content dropped the pending order")
	t.equal(game.content_info()["packs"].size(), 2, "packs after the failed loads")
	game.free()
