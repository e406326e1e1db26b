extends RefCounted
## Every script of the project's documentation compiles in the engine, with its default warnings
## as errors: a game developer pastes them as they stand. The runner puts each in
## res://tests/snippets/, a script of functions inside a Node script that holds `game`.

const Check := preload("check.gd")
const SNIPPETS := "res://tests/snippets"


func run(t: Check) -> void:
	var files := DirAccess.get_files_at(SNIPPETS)
	t.that(not files.is_empty(), "no snippet in " + SNIPPETS)
	for file in files:
		var script := load(SNIPPETS.path_join(file)) as GDScript
		t.that(script != null and script.can_instantiate(), file + " does not compile")
