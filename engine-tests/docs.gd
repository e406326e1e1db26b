extends RefCounted
## Every script of the project's documentation compiles in the engine, with its default warnings
## as errors: a game developer pastes them as they stand. The runner puts each in
## res://tests/snippets/, a script of functions inside a Node script that holds `game`, named after
## its document and numbered, and lists in documents.txt there each document with the number of
## its fences in the script language: each document yields as many scripts.

const Check := preload("check.gd")
const SNIPPETS := "res://tests/snippets"
const DOCUMENTS := SNIPPETS + "/documents.txt"


func run(t: Check) -> void:
	var files := Array(DirAccess.get_files_at(SNIPPETS)).filter(
			func(file: String) -> bool: return file.get_extension() == "gd")
	t.that(not files.is_empty(), "no snippet in " + SNIPPETS)
	var listed := FileAccess.get_file_as_string(DOCUMENTS).split("\n", false)
	t.that(not listed.is_empty(), "no document listed in " + DOCUMENTS)
	var fences := 0
	for line in listed:
		var fields := line.split("\t")
		var document := fields[0]
		var count := fields[1].to_int()
		var prefix := document.get_file().get_basename() + "-"
		var made := 0
		for file: String in files:
			if file.begins_with(prefix) and file.get_basename().trim_prefix(prefix).is_valid_int():
				made += 1
		t.equal(made, count,
				document + ": scripts made of it, one for each fence in the script language")
		fences += count
	t.equal(files.size(), fences,
			"scripts in all, one for each fence in the script language of the documents")
	for file: String in files:
		var script := load(SNIPPETS.path_join(file)) as GDScript
		t.that(script != null and script.can_instantiate(), file + " does not compile")
