extends SceneTree
## The engine tests: runs each group, prints one line per group, writes the verdict and every
## error text that the groups provoked to res://results.txt, and quits with 1 if a group failed.
## usage: ENGINE --headless --path GAME -s res://tests/suite.gd -- --days=N

const Capture := preload("capture.gd")
const Check := preload("check.gd")
const GROUPS := {
	"objects": preload("objects.gd"),
	"methods": preload("methods.gd"),
	"saves": preload("saves.gd"),
	"content": preload("content.gd"),
	"failures": preload("failures.gd"),
	"docs": preload("docs.gd"),
	"examples": preload("examples.gd"),
	"signatures": preload("signatures.gd"),
}
const RESULTS := "res://results.txt"


func _initialize() -> void:
	var capture := Capture.new()
	OS.add_logger(capture)
	var lines: PackedStringArray = []
	var failed := 0
	for name: String in GROUPS:
		var check := Check.new(capture)
		GROUPS[name].new().run(check)
		check.no_errors(name)
		for text in check.provoked:
			lines.append("provoked: " + text)
		if check.failures.is_empty():
			print("passed: ", name)
			lines.append("passed: " + name)
		else:
			failed += 1
			print("FAILED: ", name)
			lines.append("FAILED: " + name)
			for failure in check.failures:
				print("  ", failure)
				lines.append("  " + failure)
	OS.remove_logger(capture)
	var verdict := "suite: %d passed, %d failed" % [GROUPS.size() - failed, failed]
	lines.append(verdict)
	var file := FileAccess.open(RESULTS, FileAccess.WRITE)
	if file == null:
		printerr("cannot write ", RESULTS, ": ", error_string(FileAccess.get_open_error()))
		failed += 1
	else:
		file.store_string("\n".join(lines) + "\n")
		file.close()
	print(verdict)
	quit(1 if failed else 0)
